/*
 * Checks the player's side of table talk. remarkText builds "name : text", cut to 76 characters,
 * with "|" and line breaks removed. Sending pushes the remark on the talk-line channel, then "1"
 * on the talk-state channel, and shuts the input and send button. They open again either when the
 * room's talk block is delivered or when the answer timer has ticked AnswerWaitSeconds times.
 * Other tests cover the Enter key, the canned comments and opening and closing the talk panel.
 */
#include "table/talk/TableTalk.h"

#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"
#include "support/PushUrl.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::WindowRig;

TEST(RemarkTextTest, PrefixesTheNameAndCutsAt76Characters)
{
    struct Case
    {
        std::string name, typed, remark;
    } cases[] = {
        {"Ann", "hi", "Ann : hi"},
        // 6 characters of prefix: 70 typed make exactly 76 and go whole; 71 are cut to 76
        {"Ann", std::string(70, 'a'), "Ann : " + std::string(70, 'a')},
        {"Ann", std::string(71, 'a'), "Ann : " + std::string(70, 'a')},
        {"Ann", std::string(200, 'b'), "Ann : " + std::string(70, 'b')},
        // the cut counts characters, never splitting one: 69 letters and two "é"
        {"Ann", std::string(69, 'c') + "\xC3\xA9\xC3\xA9", "Ann : " + std::string(69, 'c') + "\xC3\xA9"},
        // "|" and line breaks would break the table record
        {"Ann", "a|b\r\nc", "Ann : abc"},
        {"", "x", " : x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TableTalk::remarkText(c.name, c.typed), c.remark) << c.typed;
}

class TableTalkTest : public ::testing::Test
{
protected:
    TableTalkTest()
    {
        // The nickname supplies the "Ann : " prefix, and clearing the push log leaves only the
        // send's URLs to count.
        rig.record().set(field::Nickname, "Ann");
        rig.push.clear();
    }
    Control& input() { return rig.form()[controls::TalkInput]; }
    Control& send() { return rig.form()[controls::TalkSend]; }
    void tickAnswerTimer(int times)
    {
        for (int i = 0; i < times; ++i)
            rig.window.talk().answerTimer().tick();
    }

    WindowRig rig;
};

TEST_F(TableTalkTest, SendPushesTheRemarkOn13ThenTheStateOn12AndWaits)
{
    input().text = "good luck all";
    rig.form()[controls::TalkMarker].visible = true;
    rig.window.click(controls::TalkSend);

    ASSERT_EQ(rig.push.urls().size(), 2u);
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[0]), channel::TalkLine);
    // The pushed value is URL-encoded: spaces become %20 and the colon %3A, while the record keeps
    // the plain remark.
    EXPECT_EQ(test::pushedValue(rig.push.urls()[0]), "Ann%20%3A%20good%20luck%20all");
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[1]), channel::TalkState);
    EXPECT_EQ(test::pushedValue(rig.push.urls()[1]), "1");
    EXPECT_EQ(rig.record()[field::TalkLine], "Ann : good luck all");
    EXPECT_FALSE(input().enabled);
    EXPECT_FALSE(send().enabled);
    EXPECT_FALSE(rig.form()[controls::TalkMarker].visible);

    // Still disabled just before the wait runs out; the room's talk block opens the input again.
    tickAnswerTimer(TableTalk::AnswerWaitSeconds - 1);
    EXPECT_FALSE(input().enabled);
    rig.record().set(field::TalkState, "2");
    rig.record().set(field::TalkBlock, "Ann : good luck all;");
    // Delivery of the room's block opens the input and empties it before the wait ends; the last
    // tick then only stops the timer.
    rig.window.steps().talk.AmMessageBlockMT();
    EXPECT_TRUE(input().enabled);
    EXPECT_EQ(input().text, "");
    tickAnswerTimer(1);
    EXPECT_FALSE(rig.window.talk().answerTimer().enabled());
}

TEST_F(TableTalkTest, ARoomThatNeverAnswersDoesNotLeaveTheTalkDead)
{
    input().text = "anyone there?";
    rig.window.click(controls::TalkSend);
    ASSERT_TRUE(rig.window.talk().answerTimer().enabled());
    tickAnswerTimer(TableTalk::AnswerWaitSeconds - 1);
    EXPECT_FALSE(input().enabled);
    tickAnswerTimer(1);
    // When the wait runs out unanswered, the controls open again and the typed line stays.
    EXPECT_TRUE(input().enabled);
    EXPECT_TRUE(send().enabled);
    EXPECT_EQ(input().text, "anyone there?") << "the line is kept for another try";
    EXPECT_FALSE(rig.window.talk().answerTimer().enabled());
}

TEST_F(TableTalkTest, EmptyInputAndEnterKey)
{
    rig.window.click(controls::TalkSend);
    EXPECT_TRUE(rig.push.urls().empty());
    EXPECT_TRUE(input().enabled);

    input().text = "gg";
    // Key code 65 sends nothing; only 13 (Enter) sends the typed remark, with the same two pushes
    // as the button.
    rig.window.keyPress(controls::TalkInput, 65); // a letter sends nothing
    EXPECT_TRUE(rig.push.urls().empty());
    rig.window.keyPress(controls::TalkInput, 13);
    EXPECT_EQ(rig.push.urls().size(), 2u);
    EXPECT_EQ(rig.record()[field::TalkLine], "Ann : gg");
}

TEST_F(TableTalkTest, CannedCommentsPanelAndCloseImage)
{
    Control& canned = rig.form()[controls::CannedComments];
    ASSERT_EQ(canned.items.size(), 21u);
    EXPECT_EQ(canned.items.front(), "Be right back");
    EXPECT_EQ(canned.items[11], "Nice hand!");
    EXPECT_EQ(canned.items.back(), "You are welcome!");
    EXPECT_EQ(canned.text, "Select A Comment to Send");

    // Value 2 selects "Good game!" into the input; 99 is out of range, so the input is left as it
    // was.
    canned.value = 2;
    rig.window.click(controls::CannedComments);
    EXPECT_EQ(input().text, "Good game!");
    canned.value = 99; // no such row: the input stays
    rig.window.click(controls::CannedComments);
    EXPECT_EQ(input().text, "Good game!");

    rig.form()[controls::InvitePanel].visible = true;
    // The talk menu item shows the talk panel and hides the invite panel; the close image hides
    // the talk panel and its marker.
    rig.window.click(TableTalk::TalkMenuItem);
    EXPECT_TRUE(rig.form()[controls::TalkPanel].visible);
    EXPECT_FALSE(rig.form()[controls::InvitePanel].visible);
    rig.form()[controls::TalkMarker].visible = true;
    rig.window.click(TableTalk::CloseImage);
    EXPECT_FALSE(rig.form()[controls::TalkPanel].visible);
    EXPECT_FALSE(rig.form()[controls::TalkMarker].visible);
}

} // namespace
} // namespace vantor
