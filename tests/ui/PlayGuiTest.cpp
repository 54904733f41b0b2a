// Playing at a real room through the rendered windows: every action here is Qt input on a
// rendered widget (PlayRig), every check is what the player would see or what the room received.

#include "lobby/LobbyWindow.h"
#include "lobby/ProgramSettings.h"
#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"
#include "table/betting/BettingControls.h"
#include "table/tick/TableTick.h"

#include "PlayRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

namespace vantor {
namespace {

using namespace handctl;
using test::clickOn;
using test::PlayRig;

#define SKIP_WITHOUT_WIDGETS()                                                                               \
    if (!test::ensureWidgetApplication())                                                                    \
    GTEST_SKIP() << "another test made a QGuiApplication without widgets"

std::int64_t number(const std::string& text)
{
    return text.empty() ? 0 : std::stoll(text);
}

TEST(PlayGuiTest, HoldingTheMouseOnTheOwnCardsShowsBothFacesUntilReleased)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    rig.takeSeatAtPracticeTable();
    ASSERT_TRUE(rig.runUntil([&] { return rig.ownCardsDealt(); }));

    QWidget* first = rig.widget("Form1", controls::at(controls::FirstCards, 4));
    QWidget* second = rig.widget("Form1", controls::at(controls::SecondCards, 4));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PlayRig::shownPicture(first), CardBack);
    EXPECT_EQ(PlayRig::shownPicture(second), CardBack);
    const WindowModel& form = rig.table().form();
    const std::string hole1 = form[at(FaceUpCards, 0)].picture;
    const std::string hole2 = form[at(FaceUpCards, 1)].picture;

    QTest::mousePress(first, Qt::LeftButton);
    EXPECT_EQ(PlayRig::shownPicture(second), hole1);
    EXPECT_EQ(PlayRig::shownPicture(first), hole2);
    EXPECT_NE(PlayRig::shownPicture(first), CardBack);
    QTest::mouseRelease(first, Qt::LeftButton);
    EXPECT_EQ(PlayRig::shownPicture(first), CardBack);
    EXPECT_EQ(PlayRig::shownPicture(second), CardBack);
    ASSERT_FALSE(rig.push->accepted(channel::PeekCounter).empty());
    EXPECT_EQ(rig.push->accepted(channel::PeekCounter).back(), "1");

    // A second peek, on the other card, counts 2.
    QTest::mousePress(second, Qt::LeftButton);
    EXPECT_NE(PlayRig::shownPicture(second), CardBack);
    QTest::mouseRelease(second, Qt::LeftButton);
    EXPECT_EQ(PlayRig::shownPicture(second), CardBack);
    const auto peeks = rig.push->accepted(channel::PeekCounter);
    // A new hand in between pushes "0" and starts again from 1.
    EXPECT_TRUE(peeks.back() == "2" || (peeks.back() == "1" && peeks[peeks.size() - 2] == "0"));
}

// "Show my cards face up" ticked in the personal settings window: the own cards show their faces
// at the table without a press, and nothing is counted as a peek.
TEST(PlayGuiTest, TheFaceUpSettingShowsTheOwnCardsWithoutHoldingTheMouse)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    rig.pullNow();
    QWidget* settings = rig.widget("Form2", lobbyctl::SettingsButton);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isEnabled());
    clickOn(settings);
    ASSERT_TRUE(rig.window("Form13")->isVisible());
    auto* box = rig.widget<QCheckBox>("Form13", PersonalSettingsWindow::FaceUpBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Show my cards face up"));
    EXPECT_FALSE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    clickOn(rig.widget("Form13", "CloseButton"));

    rig.takeSeatAtPracticeTable();
    QWidget* first = rig.widget("Form1", controls::at(controls::FirstCards, 4));
    QWidget* second = rig.widget("Form1", controls::at(controls::SecondCards, 4));
    // The faces of the dealt hole cards, drawn without any press.
    const auto facesShown = [&] {
        const WindowModel& form = rig.table().form();
        return rig.ownCardsDealt() && PlayRig::shownPicture(second) == form[at(FaceUpCards, 0)].picture &&
               PlayRig::shownPicture(first) == form[at(FaceUpCards, 1)].picture;
    };
    ASSERT_TRUE(rig.runUntil(facesShown));
    EXPECT_NE(PlayRig::shownPicture(first), CardBack);
    EXPECT_NE(PlayRig::shownPicture(second), CardBack);
    QTest::mousePress(first, Qt::LeftButton);
    QTest::mouseRelease(first, Qt::LeftButton);
    EXPECT_TRUE(rig.runUntil(facesShown, std::chrono::seconds(20)));
    for (const std::string& count : rig.push->accepted(channel::PeekCounter))
        EXPECT_EQ(count, "0"); // only the new hands' resets
    // The choice is kept for the next start of the program.
    EXPECT_TRUE(ProgramSettings::load(ProgramFolder(rig.folder.path())).showMyCardsFaceUp());
}

// The amount the player typed, picked from the presets or slid to is the amount in both boxes
// and the caption, and exactly what the room receives.
TEST(PlayGuiTest, TypedPickedAndSlidAmountsAreWhatTheRoomReceives)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    rig.takeSeatAtPracticeTable();
    auto* amountBox = rig.widget<QLineEdit>("Form1", BetAmount);
    auto* raiseBox = rig.widget<QLineEdit>("Form1", RaiseField);
    auto* caption = rig.widget<QLabel>("Form1", ActionCaption);
    auto* presets = rig.widget<QComboBox>("Form1", Presets);
    auto* slider = rig.widget<QSlider>("Form1", AmountSlider);
    ASSERT_TRUE(amountBox && raiseBox && caption && presets && slider);

    enum Way
    {
        Typed,
        Preset,
        Slid
    };
    for (Way way : {Typed, Preset, Slid}) {
        SCOPED_TRACE(way);
        // Wait for a turn where a bet or raise is possible, checking or calling the others. The
        // presets reach the smallest raise only while a bot has not raised past the largest one
        // (the program rightly sends nothing below the smallest raise).
        const std::int64_t largestPreset = presets->itemText(presets->count() - 1).toLongLong();
        bool ready = false;
        for (int turns = 0; turns < 12 && !ready; ++turns) {
            ASSERT_TRUE(rig.waitForMyTurn());
            const TransferValues& v = rig.table().values();
            ready = rig.shown("Form1", at(ActionButtons, BetRaise)) && amountBox->isEnabled() &&
                    number(v.MyChips) >= number(v.ToCall) + 3 * number(v.MinBet) + 100 &&
                    (way != Preset || number(v.MinBet) <= largestPreset);
            if (!ready) {
                const int button = rig.shown("Form1", at(ActionButtons, Check)) ? Check : Call;
                clickOn(rig.widget("Form1", at(ActionButtons, button)));
            }
        }
        ASSERT_TRUE(ready);
        const TransferValues& v = rig.table().values();
        const std::int64_t toCall = number(v.ToCall);
        const std::int64_t minBet = number(v.MinBet);
        const char* word = toCall == 0 ? "Bet " : "Raise ";
        std::int64_t expected = 0;
        if (way == Typed) {
            // The lower box: select what is there and type a new amount.
            expected = toCall + minBet + 7;
            QTest::mouseClick(amountBox, Qt::LeftButton);
            QTest::keyClick(amountBox, Qt::Key_End);
            for (int i = amountBox->text().size(); i > 0; --i)
                QTest::keyClick(amountBox, Qt::Key_Backspace);
            QTest::keyClicks(amountBox, QString::number(expected));
            EXPECT_EQ(raiseBox->text().toStdString(), std::to_string(expected - toCall));
        } else if (way == Preset) {
            // The drop-down list, by keyboard, down to the first preset not below the minimum.
            presets->setFocus();
            while (presets->currentText().toLongLong() < minBet &&
                   presets->currentIndex() < presets->count() - 1)
                QTest::keyClick(presets, Qt::Key_Down);
            expected = toCall + presets->currentText().toLongLong();
            EXPECT_EQ(raiseBox->text(), presets->currentText());
        } else {
            QTest::keyClick(slider, Qt::Key_PageUp);
            expected = slider->value();
            ASSERT_GT(expected, toCall);
        }
        EXPECT_EQ(amountBox->text().toStdString(), std::to_string(expected));
        EXPECT_EQ(caption->text().toStdString(), word + std::to_string(expected) + " Chips");
        const auto before = rig.push->accepted(channel::Action).size();
        clickOn(rig.widget("Form1", at(ActionButtons, BetRaise)));
        const auto sent = rig.push->accepted(channel::Action);
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back(), std::to_string(expected));
    }
}

// During the turn the action keys act as their buttons do, sent to the window as the player's
// key press reaches it (through a control that does not take keys); the same letters typed into
// the talk line or the amount box stay there and do not act. The tool tips name the keys.
TEST(PlayGuiTest, ActionKeysActInTheTurnButTypeIntoTheEntryBoxes)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    rig.takeSeatAtPracticeTable();
    QWidget* fold = rig.widget("Form1", at(ActionButtons, Fold));
    ASSERT_NE(fold, nullptr);
    EXPECT_EQ(fold->toolTip(), QStringLiteral("Fold (F)"));
    EXPECT_EQ(rig.widget("Form1", at(ActionButtons, BetRaise))->toolTip(), QStringLiteral("Bet/Raise (R)"));
    rig.chooseMenu("Form1", QStringLiteral("&Table Talk"));
    auto* talk = rig.widget<QLineEdit>("Form1", controls::TalkInput);
    auto* amountBox = rig.widget<QLineEdit>("Form1", BetAmount);
    ASSERT_TRUE(talk && amountBox);
    ASSERT_TRUE(talk->isVisible());

    ASSERT_TRUE(rig.waitForMyTurn());
    const auto before = rig.push->accepted(channel::Action).size();
    test::typeKeys(talk, QStringLiteral("fca"));
    EXPECT_EQ(talk->text(), QStringLiteral("fca"));
    const QString amount = amountBox->text();
    test::typeKeys(amountBox, QStringLiteral("f"));
    EXPECT_EQ(amountBox->text(), amount + "f");
    QTest::keyClick(amountBox, Qt::Key_Backspace);
    EXPECT_EQ(amountBox->text(), amount);
    EXPECT_EQ(rig.push->accepted(channel::Action).size(), before);
    EXPECT_TRUE(rig.myTurn());

    // "c" on the table checks, or calls what there is to call.
    const bool check = rig.shown("Form1", at(ActionButtons, Check));
    const std::string expected = check ? "C" : rig.table().values().ToCall;
    test::typeKeys(fold, QStringLiteral("c"));
    const auto sent = rig.push->accepted(channel::Action);
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back(), expected);
    EXPECT_FALSE(rig.myTurn());
    // Outside the turn the keys do nothing.
    test::typeKeys(fold, QStringLiteral("f"));
    EXPECT_EQ(rig.push->accepted(channel::Action).size(), before + 1);
}

// The table window flashes when the player's turn comes while he looks at another window.
TEST(PlayGuiTest, TheTurnAlertsTheTableWindowWhenItIsNotActive)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    std::vector<QWidget*> alerted;
    rig.renderer->setAlertHook([&](QWidget* window) { alerted.push_back(window); });
    rig.takeSeatAtPracticeTable();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(rig.window("Form1")->isActiveWindow());
    ASSERT_TRUE(rig.waitForMyTurn());
    ASSERT_EQ(alerted.size(), 1u);
    EXPECT_EQ(alerted[0], rig.window("Form1"));
    rig.runFor(std::chrono::milliseconds(1500)); // the turn goes on: no second alert
    EXPECT_EQ(alerted.size(), 1u);
}

// "&Hand History" on the table window's menu bar opens the history window with the last hand.
TEST(PlayGuiTest, TheHandHistoryMenuShowsTheLastHand)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    rig.takeSeatAtPracticeTable();
    // Checking or calling every turn, until a hand the player was dealt into is recorded.
    auto recorded = [&] {
        const WindowModel& history = rig.table().historyWindow().window();
        return history["EndedLabel"].text.size() > std::string("Hand Ended : ").size() &&
               history["HistoryCard(5)"].visible;
    };
    ASSERT_TRUE(rig.runUntil(
        [&] {
            if (rig.myTurn())
                clickOn(rig.widget(
                    "Form1", at(ActionButtons, rig.shown("Form1", at(ActionButtons, Check)) ? Check : Call)));
            return recorded();
        },
        std::chrono::seconds(120)));
    QWidget* history = rig.window("Form10");
    ASSERT_NE(history, nullptr);
    EXPECT_FALSE(history->isVisible());
    rig.chooseMenu("Form1", QStringLiteral("&Hand History"));
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Hand History"));
    auto* ended = rig.widget<QLabel>("Form10", "EndedLabel");
    ASSERT_NE(ended, nullptr);
    EXPECT_TRUE(ended->text().startsWith(QStringLiteral("Hand Ended : ")));
    EXPECT_GT(ended->text().size(), 20);
    // The own hole cards of that hand are drawn.
    EXPECT_TRUE(rig.shown("Form10", "HistoryCard(5)"));
    EXPECT_TRUE(PlayRig::shownPicture(rig.widget("Form10", "HistoryCard(5)")).rfind("card/", 0) == 0);
    clickOn(rig.widget("Form10", "CloseButton"));
    EXPECT_FALSE(history->isVisible());
}

// The room server stopped in the middle of a hand: the network fault window shows and counts
// the attempts; once the server is back the table goes on, or, when the room no longer seats
// the player, he is told so and finds himself in the lobby.
TEST(PlayGuiTest, ALostRoomShowsTheFaultWindowAndTheTableRecoversWhenItIsBack)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    rig.takeSeatAtPracticeTable();
    ASSERT_TRUE(rig.runUntil([&] { return rig.ownCardsDealt(); }));
    rig.server.kill();
    QWidget* fault = rig.window("Form9");
    ASSERT_NE(fault, nullptr);
    auto* counter = rig.widget<QLabel>("Form9", "Label4");
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(rig.runUntil([&] { return fault->isVisible() && counter->text() == "Reconnect attempts 2"; },
                             std::chrono::seconds(30)));
    EXPECT_EQ(fault->windowTitle(), QStringLiteral("Vantor Poker VPN II Tunnel is not found"));
    EXPECT_TRUE(rig.window("Form1")->isVisible()); // the table waits for the room

    rig.server.restart();
    ASSERT_TRUE(rig.runUntil([&] { return !fault->isVisible(); }, std::chrono::seconds(30)));
    if (rig.window("Form1")->isVisible()) {
        // Still seated: the hands go on at the table.
        EXPECT_NE(rig.table().record().ownSeat(), 0);
        EXPECT_TRUE(rig.messages.shown.empty());
        EXPECT_TRUE(rig.runUntil([&] {
            if (rig.myTurn()) clickOn(rig.widget("Form1", at(ActionButtons, Fold)));
            return rig.ownCardsDealt() && rig.table().record()[field::HandCommand] != "5";
        }));
    } else {
        EXPECT_TRUE(rig.window("Form2")->isVisible());
        ASSERT_EQ(rig.messages.shown.size(), 1u);
        EXPECT_EQ(rig.messages.shown[0].title, TableTick::LostSeatTitle);
    }
}

// The program killed during the player's turn and started again: the lobby marks the table where
// the room still holds the seat, and taking a seat there gives back the same seat, the turn (the
// player acts in it before the room's time limit runs out) and the stack.
TEST(PlayGuiTest, AProgramKilledDuringItsTurnSitsBackAtItsSeat)
{
    SKIP_WITHOUT_WIDGETS();
    // The room waits 30 seconds for an action, so a slow start-up still finds the same turn.
    PlayRig rig({"--pace", "fast", "--action-limit-ms", "30000"});
    rig.takeSeatAtPracticeTable();
    ASSERT_TRUE(rig.waitForMyTurn());
    const int seat = rig.table().record().ownSeat();
    ASSERT_NE(seat, 0);
    rig.stopProgram(); // no offline notice, as in a crash
    rig.startProgram();
    rig.pullNow();
    auto* row = rig.widget<QLabel>("Form2", "TableRow(0)");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->text().endsWith(QString::fromLatin1(LobbyWindow::YourSeatMark)))
        << row->text().toStdString();
    rig.takeSeatAtPracticeTable();
    EXPECT_TRUE(rig.messages.shown.empty()) << rig.messages.shown[0].text;
    rig.pullNow();
    EXPECT_EQ(rig.table().record().ownSeat(), seat);
    // The room still waits for this seat, and the turn controls are back for that same turn.
    ASSERT_EQ(rig.server.pullRecord(rig.player)[field::SeatToAct], std::to_string(seat));
    ASSERT_TRUE(rig.waitForMyTurn(std::chrono::seconds(10)));
    ASSERT_EQ(rig.server.pullRecord(rig.player)[field::SeatToAct], std::to_string(seat));
    const bool check = rig.shown("Form1", at(ActionButtons, Check));
    const std::string expected = check ? "C" : rig.table().values().ToCall;
    clickOn(rig.widget("Form1", at(ActionButtons, check ? Check : Call)));
    ASSERT_EQ(rig.push->accepted(channel::Action), std::vector<std::string>{expected});
    // The stack shown at the own seat is the one the room kept for the player (compared pull by
    // pull, as the hands go on).
    const int stackField = field::seatField(field::SeatStacks, seat);
    EXPECT_TRUE(rig.runUntil(
        [&] {
            rig.pullNow();
            const auto record = rig.server.pullRecord(rig.player);
            return record.size() > static_cast<std::size_t>(stackField) &&
                   rig.table().record()[stackField] == record[static_cast<std::size_t>(stackField)];
        },
        std::chrono::seconds(20)));
    EXPECT_FALSE(row->text().endsWith(QString::fromLatin1(LobbyWindow::YourSeatMark)));
}

} // namespace
} // namespace vantor
