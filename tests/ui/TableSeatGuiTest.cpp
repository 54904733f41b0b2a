// A seat at a real room through the rendered windows: sitting out and back, leaving in the middle
// of a hand, a program killed during its turn and started again, and a change of table. Every
// action here is Qt input on a rendered widget (PlayRig); every check is what the player sees or
// what the room holds.

#include "lobby/LobbyRules.h"
#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"
#include "table/betting/BettingControls.h"
#include "table/cards/Cards.h"
#include "table/link/SeatedPlayers.h"
#include "view/SeatDisplayControls.h"

#include "PlayRig.h"

#include <QMenu>

#include <set>

namespace vantor {
namespace {

using namespace handctl;
using namespace std::chrono_literals;
using test::clickOn;
using test::PlayRig;

#define SKIP_WITHOUT_WIDGETS()                                                                               \
    if (!test::ensureWidgetApplication())                                                                    \
    GTEST_SKIP() << "another test made a QGuiApplication without widgets"

using Record = std::vector<std::string>;

std::string fieldOf(const Record& record, int index)
{
    return record.size() > static_cast<std::size_t>(index) ? record[static_cast<std::size_t>(index)] : "";
}

std::int64_t numberOf(const Record& record, int index)
{
    const std::string text = fieldOf(record, index);
    return text.empty() || text.find_first_not_of("0123456789") != std::string::npos ? -1 : std::stoll(text);
}

// The hand a record belongs to: the room writes each hidden hand's number into the hidden cards of
// field 203 on (seat 1's cards show only at a showdown that reveals them).
std::string handOf(const Record& record, int seat)
{
    return fieldOf(record, field::seatField(field::SeatShownCards, seat)).substr(2);
}

// The cards of the hand are out: the room shows a card state for the seats dealt in.
bool cardsOut(const Record& record)
{
    for (int seat = 1; seat <= field::SeatCount; ++seat)
        if (!fieldOf(record, field::seatField(field::SeatCardStates, seat)).empty()) return true;
    return false;
}

// A second player at the room's cash table, played by the test through the room's pages as his
// program would: he pulls his record, and checks or calls every turn.
struct ScriptedOpponent
{
    ScriptedOpponent(const test::RoomServer& room, const std::string& nickname)
        : server(room), player(room.registerPlayer("00113", nickname))
    {
        push(channel::TablePosition, "1");
        push(channel::SeatedAck, "1");
    }
    void push(int channel, const std::string& value)
    {
        connection.getText(server.url("00113", "/gameplay/UupdateCh" + std::to_string(channel) + ".asp?" +
                                                   test::RoomServer::credentials(player) + "&URT1=" + value));
    }
    // What his program does at its next pull (at most every 200 ms).
    void play()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now < next) return;
        next = now + 200ms;
        const Record record = server.pullRecord(player);
        if (fieldOf(record, field::TurnFlag) != "2") return;
        push(channel::TurnFlag, "0");
        const std::string toCall = fieldOf(record, field::ToCall);
        push(channel::Action, toCall == "0" ? "C" : toCall);
    }

    const test::RoomServer& server;
    test::RegisteredPlayer player;
    CurlConnection connection{std::chrono::seconds(5)};
    std::chrono::steady_clock::time_point next{};
};

// Chooses an item of a menu of the table window's menu bar with the mouse: a click on the menu,
// then on the item in the menu that opened.
void chooseMenuItem(PlayRig& rig, const char* menu, const char* item)
{
    auto* bar = rig.window("Form1")->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* top = nullptr;
    for (QAction* action : bar->actions())
        if (action->objectName() == QLatin1String(menu)) top = action;
    ASSERT_NE(top, nullptr) << menu;
    test::clickAt(bar, bar->actionGeometry(top).center());
    QMenu* popup = top->menu();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(rig.runUntil([popup] { return popup->isVisible(); }, 5s)) << menu << " did not open";
    for (QAction* action : popup->actions())
        if (action->objectName() == QLatin1String(item)) {
            test::clickAt(popup, popup->actionGeometry(action).center());
            return;
        }
    FAIL() << "no item " << item;
}

// Sitting out: the room deals the seat no cards and charges it no blinds, hand after hand, and the
// badge's count is the number of hands the room dealt without it; back in, the seat is dealt in
// again and pays its way in with a blind.
TEST(TableSeatGuiTest, SittingOutTakesThePlayerOutOfTheDealAndTheBlindsUntilHeComesBack)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    rig.takeSeatAtPracticeTable();
    const auto playTurns = [&] {
        if (rig.myTurn())
            clickOn(rig.widget(
                "Form1", at(ActionButtons, rig.shown("Form1", at(ActionButtons, Check)) ? Check : Call)));
    };
    ASSERT_TRUE(rig.runUntil([&] {
        playTurns();
        return rig.ownCardsDealt();
    }));
    const int seat = rig.table().record().ownSeat();
    ASSERT_NE(seat, 0);
    const char seatDigit = static_cast<char>('0' + seat);

    QWidget* sitOut = rig.widget("Form1", SitOutButton);
    ASSERT_NE(sitOut, nullptr);
    clickOn(sitOut);
    ASSERT_EQ(rig.push->accepted(channel::SitOut), std::vector<std::string>{"1"});
    EXPECT_TRUE(rig.shown("Form1", controls::SitOutBadge));
    EXPECT_EQ(rig.server.pullRecord(rig.player)[field::SitOut], "1");

    // Hands go on without him: the room's records say so, and so does the screen.
    std::set<std::string> handsWithout;
    std::int64_t stack = -1;
    bool cardsOnScreen = false;
    auto* count = rig.widget<QLabel>("Form1", controls::SitOutCount);
    ASSERT_NE(count, nullptr);
    // The count on the screen is the room's: the hands dealt without him.
    ASSERT_TRUE(rig.runUntil(
        [&] {
            playTurns(); // a turn of the hand he was still dealt into passes by itself
            const Record room = rig.server.pullRecord(rig.player);
            if (cardsOut(room) && fieldOf(room, field::DealtSeats).find(seatDigit) == std::string::npos) {
                handsWithout.insert(handOf(room, seat));
                EXPECT_EQ(fieldOf(room, field::HoleCards), "");
                EXPECT_EQ(fieldOf(room, field::MarkerCode).substr(0, 3).find(seatDigit), std::string::npos)
                    << "a blind or the button on a seat sitting out";
                const std::int64_t now = numberOf(room, field::seatField(field::SeatStacks, seat));
                if (stack < 0) stack = now;
                EXPECT_EQ(now, stack) << "chips taken from a seat sitting out";
                if (count->text().toInt() >= 1) cardsOnScreen = cardsOnScreen || rig.ownCardsDealt();
            }
            return handsWithout.size() >= 3 && count->text() == QString::number(handsWithout.size());
        },
        120s))
        << count->text().toStdString() << " shown, " << handsWithout.size() << " hands dealt without him";
    EXPECT_FALSE(cardsOnScreen) << "own cards drawn while the room dealt him none";
    EXPECT_TRUE(rig.shown("Form1", controls::SitOutBadge));

    // Back: the badge goes, the room deals him in again, and he pays his way in.
    QWidget* badge = rig.widget("Form1", controls::SitOutBadge);
    clickOn(badge);
    EXPECT_FALSE(rig.shown("Form1", controls::SitOutBadge));
    EXPECT_EQ(rig.push->accepted(channel::SitOut), (std::vector<std::string>{"1", "0"}));
    const QString shownCount = count->text();
    Record back;
    ASSERT_TRUE(rig.runUntil(
        [&] {
            back = rig.server.pullRecord(rig.player);
            return cardsOut(back) && !fieldOf(back, field::HoleCards).empty();
        },
        60s));
    const std::int64_t posted = numberOf(back, field::seatField(field::SeatLastBets, seat));
    EXPECT_GE(posted, 10) << "a blind, or the big blind of a player back from sitting out";
    EXPECT_EQ(numberOf(back, field::seatField(field::SeatStacks, seat)) + posted, stack);
    ASSERT_TRUE(rig.runUntil([&] { return rig.ownCardsDealt(); }, 10s));
    EXPECT_EQ(count->text(), shownCount); // a hand he is dealt into does not count
}

enum class Way
{
    QuitTable,
    QuitGameMenu,
    LobbyClosed,
};

class LeaveGuiTest : public ::testing::TestWithParam<Way>
{
};

// Leaving in the middle of a hand, during the own turn: the room frees the seat within 2 seconds
// and pays the stack back into the balance, and charges the empty seat nothing afterwards.
TEST_P(LeaveGuiTest, TheSeatIsFreeWithin2SecondsWithTheStackBackInTheBalance)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    ScriptedOpponent rival(rig.server, "Rival");
    rig.takeSeatAtRow(2); // the cash table 100/500: the demo's 1000 buys in for 500
    EXPECT_TRUE(rig.messages.shown.empty());
    // Quit Table is on the table from the start, apart from the turn's buttons.
    ASSERT_TRUE(rig.shown("Form1", at(ActionButtons, QuitTable)));
    ASSERT_TRUE(rig.runUntil(
        [&] {
            rival.play();
            return rig.myTurn();
        },
        60s));
    ASSERT_TRUE(rig.shown("Form1", at(ActionButtons, QuitTable)));
    const Record before = rig.server.pullRecord(rig.player);
    const int seat = rig.table().record().ownSeat();
    ASSERT_EQ(fieldOf(before, field::SeatToAct), std::to_string(seat)) << "the hand waits for him";
    ASSERT_FALSE(fieldOf(before, field::HoleCards).empty());
    const std::int64_t balance = numberOf(before, field::Balance);
    const std::int64_t stack = numberOf(before, field::seatField(field::SeatStacks, seat));
    ASSERT_EQ(balance, 500);
    ASSERT_GT(stack, 0);
    const LoginValues login = rig.table().link().login();

    const auto left = std::chrono::steady_clock::now();
    switch (GetParam()) {
    case Way::QuitTable:
        clickOn(rig.widget("Form1", at(ActionButtons, QuitTable)));
        break;
    case Way::QuitGameMenu:
        chooseMenuItem(rig, controls::LobbyMenu, controls::QuitGameItem);
        break;
    case Way::LobbyClosed:
        rig.window("Form2")->close(); // as the desktop closes the program's main window
        break;
    }
    CurlConnection check(5s);
    while (lobbyrules::alreadyPlaying(multiRoomCheck(check, login)) &&
           std::chrono::steady_clock::now() - left < 2s)
        std::this_thread::sleep_for(20ms);
    EXPECT_LE(std::chrono::steady_clock::now() - left, 2s) << "the seat was still held after 2 s";
    EXPECT_FALSE(lobbyrules::alreadyPlaying(multiRoomCheck(check, login)));
    const Record after = rig.server.pullRecord(rig.player);
    EXPECT_EQ(fieldOf(after, field::OwnSeat), "0");
    EXPECT_EQ(numberOf(after, field::Balance), balance + stack);
    const auto seated = seatedplayers::fetch(check, rig.server.host("00113"), 2);
    ASSERT_TRUE(seated.has_value());
    EXPECT_EQ(*seated, std::vector<std::string>{"00 Rival"});

    if (GetParam() == Way::LobbyClosed) {
        EXPECT_EQ(rig.control.quits, 1);
    } else {
        EXPECT_FALSE(rig.window("Form1")->isVisible());
        EXPECT_TRUE(rig.window("Form2")->isVisible());
        // The lobby's balance, at its next pull, is what the room paid back.
        auto* balanceLabel = rig.widget<QLabel>("Form2", lobbyctl::Balance);
        ASSERT_NE(balanceLabel, nullptr);
        EXPECT_TRUE(rig.runUntil(
            [&] {
                return balanceLabel->text() == QString::fromStdString("$" + std::to_string(balance + stack));
            },
            10s))
            << balanceLabel->text().toStdString();
    }
    // The rival plays on alone: the empty seat is charged nothing.
    rig.runUntil(
        [&] {
            rival.play();
            return false;
        },
        3s);
    EXPECT_EQ(numberOf(rig.server.pullRecord(rig.player), field::Balance), balance + stack);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveGuiTest,
                         ::testing::Values(Way::QuitTable, Way::QuitGameMenu, Way::LobbyClosed));

// The program killed during its turn and started again by hand: the lobby marks the table where
// the room holds the seat; taking it gives back the turn with the own cards, the names at the
// table and what is left of the clock, and the player acts in that same turn before the room's
// limit runs out.
TEST(TableSeatGuiTest, AProgramKilledDuringItsTurnGetsTheTurnBackWithCardsNamesAndClock)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    rig.takeSeatAtPracticeTable();
    ASSERT_TRUE(rig.waitForMyTurn());
    const int seat = rig.table().record().ownSeat();
    ASSERT_NE(seat, 0);
    rig.stopProgram(); // no offline notice, as in a crash
    // Time passes before the player starts the program again.
    Record room;
    const auto waited = std::chrono::steady_clock::now() + 30s;
    do {
        std::this_thread::sleep_for(200ms);
        room = rig.server.pullRecord(rig.player);
    } while (numberOf(room, field::TurnSecondsLeft) > 20 && std::chrono::steady_clock::now() < waited);
    ASSERT_EQ(fieldOf(room, field::SeatToAct), std::to_string(seat))
        << "the room acted before his time ran out";
    ASSERT_LE(numberOf(room, field::TurnSecondsLeft), 20);

    rig.startProgram();
    rig.pullNow();
    auto* row = rig.widget<QLabel>("Form2", "TableRow(0)");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->text().endsWith(QString::fromLatin1(LobbyWindow::YourSeatMark)))
        << row->text().toStdString();
    rig.takeSeatAtPracticeTable();
    EXPECT_TRUE(rig.messages.shown.empty()) << rig.messages.shown[0].text;
    ASSERT_TRUE(rig.waitForMyTurn(10s));
    EXPECT_EQ(rig.table().record().ownSeat(), seat);
    QWidget* countdown = rig.widget("Form1", Countdown);
    ASSERT_NE(countdown, nullptr);
    // The clock's first second shows its box and number.
    ASSERT_TRUE(rig.runUntil([&] { return rig.shown("Form1", CountdownBox); }, 10s));
    room = rig.server.pullRecord(rig.player);
    ASSERT_EQ(fieldOf(room, field::SeatToAct), std::to_string(seat));

    // The clock: what the room leaves, less the margin for the time-out to reach it; not a fresh
    // clock ("19"), not one longer than the room waits.
    const int shown = qobject_cast<QLabel*>(countdown)->text().toInt();
    const std::int64_t roomLeft = numberOf(room, field::TurnSecondsLeft);
    const int programLeft = shown + 3; // the time-out comes three seconds after "0"
    EXPECT_LT(shown, 19);
    EXPECT_LE(programLeft, roomLeft - 1) << shown << " shown, the room waits " << roomLeft;
    EXPECT_GE(programLeft, roomLeft - 6) << shown << " shown, the room waits " << roomLeft;

    // The names of the seats are the room's.
    for (int other = 1; other <= field::SeatCount; ++other) {
        auto* name =
            rig.widget<QLabel>("Form1", seatctl::at(seatctl::NameLabels, displayPositionOfSeat(other, seat)));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text().toStdString(), fieldOf(room, field::seatField(field::SeatNames, other)))
            << other;
    }
    // The own cards are on the table, and holding the mouse on them shows the room's hole cards.
    ASSERT_TRUE(rig.ownCardsDealt());
    const std::string hole = fieldOf(room, field::HoleCards);
    ASSERT_EQ(hole.size(), 4u);
    QWidget* first = rig.widget("Form1", controls::at(controls::FirstCards, 4));
    QWidget* second = rig.widget("Form1", controls::at(controls::SecondCards, 4));
    QTest::mousePress(first, Qt::LeftButton);
    EXPECT_EQ(PlayRig::shownPicture(second), cardPicture(*cardPictureIndex(hole.substr(0, 2))));
    EXPECT_EQ(PlayRig::shownPicture(first), cardPicture(*cardPictureIndex(hole.substr(2, 2))));
    QTest::mouseRelease(first, Qt::LeftButton);

    // He acts in that same turn, and the room takes it.
    const bool check = rig.shown("Form1", at(ActionButtons, Check));
    const std::string expected = check ? "C" : rig.table().values().ToCall;
    clickOn(rig.widget("Form1", at(ActionButtons, check ? Check : Call)));
    ASSERT_EQ(rig.push->accepted(channel::Action), std::vector<std::string>{expected});
    const Record applied = rig.server.pullRecord(rig.player);
    EXPECT_NE(fieldOf(applied, field::seatField(field::SeatCardStates, seat)), "1") << "folded by the room";
    EXPECT_TRUE(fieldOf(applied, field::SeatToAct) != std::to_string(seat) ||
                fieldOf(applied, field::TurnFlag) == "2")
        << "the room still waits for the action it took";
}

// A change of table starts from a clean window: leaving the practice table during a turn (bots,
// dealer button, lit buttons) for an empty cash table shows nothing of the old table there.
TEST(TableSeatGuiTest, ANewTableStartsFromACleanWindow)
{
    SKIP_WITHOUT_WIDGETS();
    PlayRig rig;
    rig.takeSeatAtPracticeTable();
    ASSERT_TRUE(rig.waitForMyTurn());
    const auto anyDisk = [&] {
        for (int p = 0; p < 9; ++p)
            if (rig.shown("Form1", seatctl::at(seatctl::BlindDisks, p))) return true;
        return false;
    };
    const auto names = [&] {
        std::vector<std::string> out;
        for (int p = 0; p < 9; ++p)
            out.push_back(
                rig.widget<QLabel>("Form1", seatctl::at(seatctl::NameLabels, p))->text().toStdString());
        return out;
    };
    ASSERT_TRUE(anyDisk());
    const auto old = names();
    ASSERT_NE(std::find(old.begin(), old.end(), "Ace Bot"), old.end());
    const auto actionsBefore = rig.push->accepted(channel::Action);
    clickOn(rig.widget("Form1", at(ActionButtons, QuitTable)));
    ASSERT_TRUE(rig.window("Form2")->isVisible());

    rig.takeSeatAtRow(3); // the fixed-limit cash table 200/1000, where nobody sits
    EXPECT_TRUE(rig.messages.shown.empty());
    const auto clean = [&] {
        EXPECT_FALSE(anyDisk());
        for (int i = Fold; i <= AllIn; ++i)
            EXPECT_FALSE(rig.shown("Form1", at(ActionButtons, i))) << i;
        EXPECT_FALSE(rig.shown("Form1", Countdown));
        EXPECT_FALSE(rig.shown("Form1", CallLabel));
        EXPECT_NE(rig.widget<QLabel>("Form1", StatusLine)->text(), QStringLiteral("Your Bet Please"));
        EXPECT_FALSE(rig.shown("Form1", controls::at(controls::FirstCards, 4)));
        const auto now = names();
        EXPECT_EQ(std::find(now.begin(), now.end(), "Ace Bot"), now.end());
        EXPECT_EQ(now[4], "Peeker");
        EXPECT_EQ(rig.widget<QLabel>("Form1", seatctl::at(seatctl::StackLabels, 4))->text(),
                  QStringLiteral("1000"));
        for (int p = 0; p < 9; ++p) {
            if (p != 4) {
                EXPECT_EQ(now[static_cast<std::size_t>(p)], "Empty") << p;
            }
        }
    };
    clean();
    rig.runFor(3s); // the table goes on ticking: nothing of the old table comes back
    clean();
    // Nothing was sent for the turn left at the old table, then or since.
    EXPECT_EQ(rig.push->accepted(channel::Action), actionsBefore);
}

} // namespace
} // namespace vantor
