/*
 * Tests TalkDelivery in two parts. The static talkLines splits a chat block at each ";" into list
 * lines of at most 38 bytes without breaking a UTF-8 character. AmMessageBlockMT is run through a
 * WindowRig's table window: when the record's talk state is "2" it delivers those lines to the
 * talk list and sends two acknowledgements.
 */
#include "table/tick/TalkDelivery.h"

#include "protocol/PushChannels.h"
#include "support/PushUrl.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::WindowRig;

struct TalkCase
{
    std::string block;
    std::vector<std::string> lines;
};

TEST(TalkLinesTest, CutsMessagesAt38)
{
    const std::string fifty(50, 'm');
    const std::string exactly38(38, 'e');
    // Text after the last ";" is dropped, and empty messages between separators stay as empty
    // lines; a long message is cut only once, so 100 'z' gives 38 and 62 bytes.
    const TalkCase cases[] = {
        {"Ann : hi;" + fifty + ";trailing", {"Ann : hi", fifty.substr(0, 38), fifty.substr(38)}},
        {exactly38 + ";", {exactly38}},
        {exactly38 + "x;", {exactly38, "x"}},
        {std::string(100, 'z') + ";", {std::string(38, 'z'), std::string(62, 'z')}},
        {"no end", {}},
        {"", {}},
        {"a;;b;", {"a", "", "b"}},
        // 37 letters and two "é": the cut falls after the first "é", never inside it
        {std::string(37, 'e') + "\xC3\xA9\xC3\xA9;", {std::string(37, 'e') + "\xC3\xA9", "\xC3\xA9"}},
        {std::string(38, '\xE2') + ";", {std::string(38, '\xE2')}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TalkDelivery::talkLines(c.block), c.lines) << c.block;
}

class TalkDeliveryTest : public ::testing::Test
{
protected:
    WindowRig rig;
    Control& list() { return rig.form()[controls::TalkList]; }
};

// New lines go after the existing items, the marker shows, send and input are enabled again with
// the input cleared, and TalkState becomes "0" and TalkLine a space; then the space (sent as %20)
// goes out on TalkLine, followed by "0" on TalkState.
TEST_F(TalkDeliveryTest, DeliversAndAcknowledges13Then12)
{
    rig.record().set(field::TalkState, "2");
    rig.record().set(field::TalkBlock, "Bob : hello;" + std::string(50, 'q') + ";rest");
    rig.form()[controls::TalkSend].enabled = false;
    rig.form()[controls::TalkInput].enabled = false;
    rig.form()[controls::TalkInput].text = "typed";
    list().items = {"earlier"};
    rig.window.steps().talk.AmMessageBlockMT();

    EXPECT_EQ(list().items, (std::vector<std::string>{"earlier", "Bob : hello", std::string(38, 'q'),
                                                      std::string(12, 'q')}));
    EXPECT_TRUE(rig.form()[controls::TalkMarker].visible);
    EXPECT_TRUE(rig.form()[controls::TalkSend].enabled);
    EXPECT_TRUE(rig.form()[controls::TalkInput].enabled);
    EXPECT_EQ(rig.form()[controls::TalkInput].text, "");
    EXPECT_EQ(rig.record()[field::TalkState], "0");
    EXPECT_EQ(rig.record()[field::TalkLine], " ");
    ASSERT_EQ(rig.push.urls().size(), 2u);
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[0]), channel::TalkLine);
    EXPECT_EQ(test::pushedValue(rig.push.urls()[0]), "%20");
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[1]), channel::TalkState);
    EXPECT_EQ(test::pushedValue(rig.push.urls()[1]), "0");
}

TEST_F(TalkDeliveryTest, ListIsEmptiedAboveFortyLines)
{
    struct Row
    {
        int before;
        std::size_t after;
    } rows[] = {{41, 1}, {40, 41}, {0, 1}};
    for (const auto& row : rows) {
        list().items.assign(static_cast<std::size_t>(row.before), "old");
        rig.record().set(field::TalkState, "2");
        rig.record().set(field::TalkBlock, "new;");
        rig.window.steps().talk.AmMessageBlockMT();
        EXPECT_EQ(list().items.size(), row.after) << row.before;
        EXPECT_EQ(list().items.back(), "new");
    }
}

TEST_F(TalkDeliveryTest, NothingUnlessStateIsTwo)
{
    // Only the exact text "2" delivers; "22", empty and other values leave the list, the state and
    // the pushes untouched.
    for (const char* talkState : {"0", "1", "", "22"}) {
        rig.record().set(field::TalkState, talkState);
        rig.record().set(field::TalkBlock, "x;");
        rig.window.steps().talk.AmMessageBlockMT();
        EXPECT_TRUE(list().items.empty()) << talkState;
        EXPECT_EQ(rig.record()[field::TalkState], talkState);
    }
    EXPECT_TRUE(rig.push.urls().empty());
}

// An empty block adds no line, leaves 45 old items uncleared and the marker hidden, but still
// sends both acknowledgements and resets the state.
TEST_F(TalkDeliveryTest, EmptyBlockStillReopensAndAcknowledges)
{
    rig.record().set(field::TalkState, "2");
    rig.record().set(field::TalkBlock, "");
    list().items.assign(45, "old");
    rig.window.steps().talk.AmMessageBlockMT();
    EXPECT_EQ(list().items.size(), 45u);
    EXPECT_FALSE(rig.form()[controls::TalkMarker].visible);
    EXPECT_EQ(rig.push.urls().size(), 2u);
    EXPECT_EQ(rig.record()[field::TalkState], "0");
}

} // namespace
} // namespace vantor
