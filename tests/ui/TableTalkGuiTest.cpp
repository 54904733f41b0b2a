#include "table/TableControls.h"
#include "table/talk/TableTalk.h"

#include "QtInput.h"
#include "TableRoomRig.h"
#include "TestApplication.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace std::chrono_literals;

bool listHolds(QListWidget* list, const QString& line)
{
    return !list->findItems(line, Qt::MatchExactly).isEmpty();
}

// Clicks a top-level item of a window's menu bar as the player does, with the mouse.
void clickMenuBarItem(QWidget* window, const char* item)
{
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    auto* action = bar->findChild<QAction*>(QString::fromLatin1(item));
    if (!action) {
        for (QAction* candidate : bar->actions())
            if (candidate->objectName() == QLatin1String(item)) action = candidate;
    }
    ASSERT_NE(action, nullptr) << item;
    test::clickAt(bar, bar->actionGeometry(action).center());
}

// Two players at the practice table of a real room server, each with his own table window:
// a line typed and sent by the first shows in the second's talk list behind the sender's name, and
// so does a canned comment picked with the keyboard. The sender's input is closed until the room
// has answered.
TEST(TableTalkGuiTest, ATypedLineAndACannedCommentReachTheOtherPlayer)
{
    if (!test::ensureWidgetApplication()) GTEST_SKIP() << "no widget application";
    test::RoomServer server;
    test::SeatedTable alpha(server, "Alpha");
    test::SeatedTable beta(server, "Beta");
    alpha.workingTick();
    beta.workingTick();

    // The talk panel opens from the menu bar.
    QWidget* panel = alpha.control(controls::TalkPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    clickMenuBarItem(alpha.widget(), TableTalk::TalkMenuItem);
    EXPECT_TRUE(panel->isVisible());

    auto* input = qobject_cast<QLineEdit*>(alpha.control(controls::TalkInput));
    auto* send = qobject_cast<QPushButton*>(alpha.control(controls::TalkSend));
    ASSERT_TRUE(input && send);
    test::typeKeys(input, QStringLiteral("hello table"));
    test::clickOn(send);
    EXPECT_FALSE(input->isEnabled());
    EXPECT_FALSE(send->isEnabled());

    auto* betaList = qobject_cast<QListWidget*>(beta.control(controls::TalkList));
    ASSERT_NE(betaList, nullptr);
    EXPECT_TRUE(test::waitFor(
        [&] {
            beta.workingTick();
            return listHolds(betaList, QStringLiteral("Alpha : hello table"));
        },
        20s));
    // The sender gets his own line back, which opens his input again.
    auto* alphaList = qobject_cast<QListWidget*>(alpha.control(controls::TalkList));
    EXPECT_TRUE(test::waitFor(
        [&] {
            alpha.workingTick();
            return input->isEnabled();
        },
        20s));
    EXPECT_TRUE(listHolds(alphaList, QStringLiteral("Alpha : hello table")));
    EXPECT_TRUE(send->isEnabled());
    EXPECT_EQ(input->text(), QString());

    // A canned comment, chosen with the keyboard in the comment box, then Enter in the input box.
    auto* canned = qobject_cast<QComboBox*>(alpha.control(controls::CannedComments));
    ASSERT_NE(canned, nullptr);
    canned->setFocus();
    for (int i = 0; i < 3; ++i)
        test::pressKey(canned, Qt::Key_Down);
    ASSERT_EQ(input->text(), canned->currentText());
    const QString comment = canned->currentText();
    test::pressKey(input, Qt::Key_Return);
    EXPECT_FALSE(input->isEnabled());
    EXPECT_TRUE(test::waitFor(
        [&] {
            beta.workingTick();
            return listHolds(betaList, QStringLiteral("Alpha : ") + comment);
        },
        20s));
}

} // namespace
} // namespace vantor
