#include "lobby/LobbyControls.h"
#include "lobby/PlayerProgram.h"
#include "platform/CurlConnection.h"
#include "table/TableControls.h"
#include "ui/WindowRenderer.h"

#include "lobby/StartupFakes.h"
#include "support/RoomServer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include "ui/TestApplication.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

bool ensureApplication()
{
    return test::ensureWidgetApplication();
}

void typeInto(QWidget* widget, const QString& text)
{
    ASSERT_NE(widget, nullptr);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// A mouse click on a label or picture, as the player gives it.
void clickOn(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

QWidget* topLevel(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name)) return widget;
    return nullptr;
}

template <typename T> T* child(QWidget* window, const char* name)
{
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The whole path of a new player through the real windows, drawn offscreen, against a running
// room server: the invitation in the start-up window, the registration and its password page,
// the lobby's password, a table row and the take-seat button, ending at the table window.
TEST(ProgramFlowGuiTest, ANewPlayerGoesFromTheInvitationToASeatAtTheTable)
{
    if (!ensureApplication()) GTEST_SKIP() << "another test made a QGuiApplication without widgets";
    test::RoomServer server;
    test::TempFolder folder;
    folder.write("TRVXuniverse.txt", server.host("00113") + "\r\n");
    test::startup::RecordingMessages messages;
    test::startup::RecordingProgramControl control;
    PlayerProgram program(
        folder.path(),
        [](ConnectionName) { return std::make_unique<CurlConnection>(std::chrono::seconds(20)); }, messages,
        control);
    WindowRenderer renderer([&program] { return program.windows(); },
                            [&program](const std::string& w) { return program.ownerOf(w); });
    program.start();
    renderer.syncAll();

    // The start-up window holds the invitation; the player gives a nickname and accepts.
    QWidget* dialog = topLevel("Dialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(child<QLineEdit>(dialog, "CodeText")->text(), QStringLiteral("00113"));
    typeInto(child<QLineEdit>(dialog, "NicknameText"), QStringLiteral("Flow"));
    child<QCheckBox>(dialog, "AcceptCheck")->click();
    child<QPushButton>(dialog, "EnterButton")->click();

    // Registration ran against the room server; its password page is shown.
    QWidget* registration = topLevel("Form12");
    ASSERT_NE(registration, nullptr);
    ASSERT_TRUE(registration->isVisible()) << (messages.shown.empty() ? "" : messages.shown[0].text);
    EXPECT_FALSE(dialog->isVisible());
    typeInto(child<QLineEdit>(registration, "PasswordText"), QStringLiteral("pass 42"));
    typeInto(child<QLineEdit>(registration, "ConfirmText"), QStringLiteral("pass 42"));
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
    typeInto(child<QLineEdit>(lobby, lobbyctl::PasswordBox), QStringLiteral("pass 4"));
    EXPECT_TRUE(child<QWidget>(lobby, lobbyctl::LoginPanel)->isVisible());
    typeInto(child<QLineEdit>(lobby, lobbyctl::PasswordBox), QStringLiteral("2"));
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
