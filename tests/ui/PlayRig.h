#pragma once

#include "lobby/LobbyControls.h"
#include "lobby/PlayerProgram.h"
#include "platform/CurlConnection.h"
#include "protocol/Pages.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "ui/WindowRenderer.h"

#include "support/PushUrl.h"
#include "support/RecordingEnvironment.h"
#include "support/RoomServer.h"
#include "support/TempFolder.h"

#include "QtInput.h"
#include "TestApplication.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantor::test {

// A connection to the room that keeps every URL it was asked for and the reply, so a test can
// say what the room received (the pushes of the player's actions) and what it answered.
class RecordedConnection : public HttpConnection
{
public:
    explicit RecordedConnection(std::unique_ptr<HttpConnection> inner) : m_inner(std::move(inner)) {}
    std::string getText(const std::string& url) override
    {
        std::string reply = m_inner->getText(url);
        sent.push_back({url, reply});
        return reply;
    }
    std::vector<unsigned char> getBytes(const std::string& url) override { return m_inner->getBytes(url); }
    bool ftpSend(const FtpTarget& target, const std::filesystem::path& file) override
    {
        return m_inner->ftpSend(target, file);
    }
    // The values of the accepted pushes on a channel, oldest first.
    std::vector<std::string> accepted(int channel) const
    {
        std::vector<std::string> out;
        for (const auto& [url, reply] : sent)
            if (pushedChannel(url) == channel && reply.find("DONE UL") != std::string::npos)
                out.push_back(pushedValue(url));
        return out;
    }
    struct Request
    {
        std::string url;
        std::string reply;
    };
    std::vector<Request> sent;

private:
    std::unique_ptr<HttpConnection> m_inner;
};

// The real-input rig: the player program with its own windows rendered by the Qt layer
// (offscreen), on real connections to a real VantorRoom, driven only by Qt input on the rendered
// widgets (mouse presses and releases, clicks, typed keys, menu actions). It registers a player
// in the demo room 00113 (bots at its practice table), writes the room key, the invitation and
// the lobby password ("pw") into the program folder as a registered player has them, starts the
// program into the lobby and unlocks it by typing the password. The table tick is ticked by the
// rig (every `tickEvery`), the other timers run on their QTimers.
struct PlayRig
{
    static constexpr const char* Password = "pw";

    explicit PlayRig(std::vector<std::string> serverArguments = {"--pace", "fast"},
                     const std::string& nickname = "Peeker")
        : server(true, std::move(serverArguments))
    {
        player = server.registerPlayer("00113", nickname);
        writePlayerFiles();
        startProgram();
    }

    ~PlayRig() { stopProgram(); }

    // The files of a registered player: room key, invitation, current room and lobby password.
    void writePlayerFiles()
    {
        const std::string host = server.host("00113");
        folder.write("Rm-PtoP-QFX003-00113-0.keys",
                     player.id + "\r\n" + player.pn + "\r\n" + player.pp + "\r\n" + host + "\r\n");
        folder.write("TRVXuniverse.txt", host + "\r\n");
        folder.write("TRVXcurUni.txt", host + "\r\n");
        folder.write("VantorLOC.pass", std::string(Password) + "\r\n");
    }

    // Makes the program and its renderer, starts it into the lobby and types the password.
    void startProgram()
    {
        push = nullptr;
        program = std::make_unique<PlayerProgram>(
            folder.path(),
            [this](ConnectionName name) -> std::unique_ptr<HttpConnection> {
                auto curl = std::make_unique<CurlConnection>(std::chrono::seconds(5));
                if (name != ConnectionName::TablePush) return curl;
                auto recorded = std::make_unique<RecordedConnection>(std::move(curl));
                push = recorded.get();
                return recorded;
            },
            messages, control);
        renderer =
            std::make_unique<WindowRenderer>([this] { return program->windows(); },
                                             [this](const std::string& w) { return program->ownerOf(w); });
        program->start();
        renderer->syncAll();
        typeKeys(widget<QLineEdit>("Form2", lobbyctl::PasswordBox), QString::fromLatin1(Password));
    }

    // Ends the program as a crash would: its windows go, nothing is said to the room.
    void stopProgram()
    {
        renderer.reset();
        program.reset();
        QApplication::processEvents();
    }

    // A rendered control of a window, or null.
    template <typename T = QWidget> T* widget(const char* window, const std::string& name)
    {
        return qobject_cast<T*>(renderer->control(window, name));
    }
    QWidget* window(const char* name) { return reinterpret_cast<QWidget*>(renderer->window(name)); }
    bool shown(const char* window, const std::string& name)
    {
        QWidget* w = widget(window, name);
        return w && w->isVisible();
    }
    TableWindow& table() { return *program->tableWindow(); }

    // One working tick of the table window (a pull and what follows it).
    void pullNow()
    {
        renderer->dispatch([this] {
            TableWindow& t = table();
            t.state().TickCount = t.state().PullInterval;
            t.tick().onTimer();
        });
    }

    // Lets Qt run and ticks the table tick until done() or the time is up.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(60))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        auto nextTick = std::chrono::steady_clock::now();
        while (!done()) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline) return false;
            if (now >= nextTick && program && program->tableWindow()) {
                renderer->dispatch([this] { table().timers().Timer3.tick(); });
                nextTick = now + tickEvery;
            }
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // Lets Qt run for a while (timers included).
    void runFor(std::chrono::milliseconds time)
    {
        runUntil([] { return false; }, time);
    }

    // A click on the practice table's row of the lobby list, then on the take-seat button.
    void takeSeatAtPracticeTable() { takeSeatAtRow(1); }
    // The same at row 1 to 12 of the lobby list (row 2: the cash table 100/500 of room 00113).
    void takeSeatAtRow(int number)
    {
        pullNow();
        auto* row = widget<QLabel>("Form2", "TableRow(" + std::to_string(number - 1) + ")");
        ASSERT_NE(row, nullptr);
        clickOn(row);
        auto* takeSeat = widget<QPushButton>("Form2", lobbyctl::TakeSeat);
        ASSERT_NE(takeSeat, nullptr);
        ASSERT_TRUE(takeSeat->isEnabled());
        QTest::mouseClick(takeSeat, Qt::LeftButton);
        ASSERT_TRUE(window("Form1")->isVisible())
            << (messages.shown.empty() ? std::string("no message") : messages.shown.back().text);
    }

    // The player's turn: the bet clock runs and the Fold button is on the screen.
    bool myTurn() { return shown("Form1", handctl::at(handctl::ActionButtons, handctl::Fold)); }
    bool waitForMyTurn(std::chrono::milliseconds limit = std::chrono::seconds(90))
    {
        return runUntil([this] { return myTurn(); }, limit);
    }
    // The own hole cards are dealt and on the screen (face down).
    bool ownCardsDealt()
    {
        if (!program->tableWindow()) return false;
        const std::string first = table().form()[handctl::at(handctl::FaceUpCards, 0)].picture;
        return shown("Form1", controls::at(controls::FirstCards, 4)) && !first.empty() &&
               first != handctl::CardBack;
    }

    // The picture a rendered label shows now (as the Qt layer drew it), e.g. "card/12".
    static std::string shownPicture(QWidget* label)
    {
        if (!label) return {};
        const QString key = label->property("vantorPicture").toString();
        return key.left(key.indexOf('@')).toStdString();
    }

    // Chooses a menu bar entry of a window as the player does, by its caption.
    void chooseMenu(const char* windowName, const QString& caption)
    {
        QWidget* w = window(windowName);
        ASSERT_NE(w, nullptr);
        auto* bar = w->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        for (QAction* action : bar->actions())
            if (action->text() == caption) {
                const QRect place = bar->actionGeometry(action);
                ASSERT_FALSE(place.isEmpty()) << caption.toStdString() << " is not on the menu bar";
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, place.center());
                return;
            }
        FAIL() << "no menu " << caption.toStdString();
    }

    RoomServer server;
    RegisteredPlayer player;
    TempFolder folder;
    RecordingMessages messages;
    RecordingProgramControl control;
    RecordedConnection* push = nullptr; // the table push connection of the running program
    std::unique_ptr<PlayerProgram> program;
    std::unique_ptr<WindowRenderer> renderer;
    std::chrono::milliseconds tickEvery{100};
};

} // namespace vantor::test
