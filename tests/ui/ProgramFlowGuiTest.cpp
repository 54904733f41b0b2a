#include "lobby/LobbyControls.h"
#include "lobby/PlayerProgram.h"
#include "platform/CurlConnection.h"
#include "table/TableControls.h"
#include "ui/WindowRenderer.h"

#include "support/ProgramRig.h"
#include "support/RoomServer.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include "QtInput.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

bool ensureApplication()
{
    return test::ensureWidgetApplication();
}

using test::child;
using test::clickOn;
using test::topLevel;
using test::typeKeys;

// The whole path of a new player through the real windows, drawn offscreen, against a running
// room server: the invitation in the start-up window, the registration and its password page,
// the lobby's password, a table row and the take-seat button, ending at the table window.
TEST(ProgramFlowGuiTest, ANewPlayerGoesFromTheInvitationToASeatAtTheTable)
{
    if (!ensureApplication()) GTEST_SKIP() << "another test made a QGuiApplication without widgets";
    test::RoomServer server;
    test::ProgramRig rig;
    rig.folder.write("TRVXuniverse.txt", server.host("00113") + "\r\n");
    rig.buildLive();
    PlayerProgram& program = *rig.program;
    test::RecordingMessages& messages = rig.messages;
    WindowRenderer renderer([&program] { return program.windows(); },
                            [&program](const std::string& w) { return program.ownerOf(w); });
    program.start();
    renderer.syncAll();

    // The start-up window holds the invitation; the player gives a nickname and accepts.
    QWidget* dialog = topLevel("Dialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(child<QLineEdit>(dialog, "CodeText")->text(), QStringLiteral("00113"));
    typeKeys(child<QLineEdit>(dialog, "NicknameText"), QStringLiteral("Flow"));
    child<QCheckBox>(dialog, "AcceptCheck")->click();
    child<QPushButton>(dialog, "EnterButton")->click();

    // Registration ran against the room server; its password page is shown.
    QWidget* registration = topLevel("Form12");
    ASSERT_NE(registration, nullptr);
    ASSERT_TRUE(registration->isVisible()) << (messages.shown.empty() ? "" : messages.shown[0].text);
    EXPECT_FALSE(dialog->isVisible());
    typeKeys(child<QLineEdit>(registration, "PasswordText"), QStringLiteral("pass 42"));
    typeKeys(child<QLineEdit>(registration, "ConfirmText"), QStringLiteral("pass 42"));
    child<QCheckBox>(registration, "PermissionCheck")->click();
    child<QPushButton>(registration, "ContinueButton")->click();

    // The lobby: the one room is bound at once, behind the login panel.
    QWidget* lobby = topLevel("Form2");
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->isVisible());
    EXPECT_FALSE(registration->isVisible());
    EXPECT_EQ(lobby->windowTitle(), QStringLiteral("Vantor Privately Hosted Poker Room"));
    ASSERT_NE(program.tableWindow(), nullptr);
    EXPECT_TRUE(child<QWidget>(lobby, lobbyctl::LoginPanel)->isVisible());
    typeKeys(child<QLineEdit>(lobby, lobbyctl::PasswordBox), QStringLiteral("pass 4"));
    EXPECT_TRUE(child<QWidget>(lobby, lobbyctl::LoginPanel)->isVisible());
    typeKeys(child<QLineEdit>(lobby, lobbyctl::PasswordBox), QStringLiteral("2"));
    EXPECT_FALSE(child<QWidget>(lobby, lobbyctl::LoginPanel)->isVisible());

    // One working tick of the table window fills the table list.
    renderer.dispatch([&program] {
        TableWindow& table = *program.tableWindow();
        table.state().TickCount = table.state().PullInterval;
        table.tick().onTimer();
    });
    ASSERT_TRUE(child<QWidget>(lobby, lobbyctl::TableListPanel)->isVisible());
    auto* firstRow = child<QLabel>(lobby, "TableRow(0)");
    ASSERT_NE(firstRow, nullptr);
    EXPECT_TRUE(firstRow->text().startsWith(QStringLiteral("   1       P")));
    EXPECT_EQ(child<QLabel>(lobby, lobbyctl::PlayerLine)->text(), QStringLiteral("Flow"));

    // The practice table of row 1, and the take-seat button.
    auto* takeSeat = child<QPushButton>(lobby, lobbyctl::TakeSeat);
    EXPECT_FALSE(takeSeat->isEnabled());
    clickOn(firstRow);
    ASSERT_TRUE(takeSeat->isEnabled());
    takeSeat->click();

    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    QWidget* table = topLevel("Form1");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(lobby->isVisible());
    EXPECT_TRUE(child<QWidget>(table, controls::TableMonitor)->isVisible());
    EXPECT_EQ(program.tableWindow()->record()[field::TablePosition], "0");

    // The table window's close box is refused while the lobby is open; "&Quit Game" leads back.
    table->close();
    renderer.syncAll();
    EXPECT_TRUE(table->isVisible());
    renderer.dispatch([&program] { program.tableWindow()->click(controls::QuitGameItem); });
    EXPECT_FALSE(table->isVisible());
    EXPECT_TRUE(lobby->isVisible());
}

} // namespace
} // namespace vantor
