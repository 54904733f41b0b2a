#pragma once

#include "platform/CurlConnection.h"
#include "protocol/PushChannels.h"
#include "ui/WindowRenderer.h"
#include "ui/WindowWidget.h"
#include "view/window/TableWindow.h"

#include "support/RecordingEnvironment.h"
#include "support/RoomServer.h"
#include "support/TempFolder.h"
#include "support/WindowRig.h"

#include <chrono>
#include <functional>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

namespace vantor::test {

// A player registered at a real room server with a table window of its own, rendered offscreen,
// seated at the practice table of room 00113 the way the lobby and the seating seat him. The
// window works on real connections; its tick is run by hand (workingTick), so a test decides
// when the next pull happens.
struct SeatedTable
{
    SeatedTable(RoomServer& server, const std::string& nickname)
    {
        const RegisteredPlayer player =
            registerPlayerAt("127.0.0.1:" + std::to_string(server.port()), "00113", nickname);
        window.attachLobby(&lobby);
        renderer =
            std::make_unique<WindowRenderer>([this] { return std::vector<WindowModel*>{&window.form()}; });
        renderer->dispatch([&] {
            window.link().setLogin(
                LoginValues::fromKey(player.id, player.pn, player.pp, server.host("00113")));
            window.load();
            window.link().AmPullData(true);
            window.steps().boards.AmPlasmaUpdate();
            window.DataLogIN();
            window.seats().SelectedRow = 1;
            window.record().set(field::TablePosition, "0");
            window.link().DataPush(channel::TablePosition);
            window.state().SeatedFlag = 1;
            window.state().AtTable = 1;
            window.steps().reset.ClearTheTable();
            window.form().visible = true;
            window.form().touch();
        });
        renderer->syncAll();
    }

    // One working tick: a pull and every step after it.
    void workingTick()
    {
        renderer->dispatch([this] {
            window.state().TickCount = window.state().PullInterval;
            window.tick().onTimer();
        });
    }

    QWidget* widget() { return renderer->window("Form1"); }
    QWidget* control(const char* name) { return renderer->control("Form1", name); }

    TempFolder folder;
    CurlConnection pull{std::chrono::seconds(20)};
    CurlConnection push{std::chrono::seconds(20)};
    CurlConnection lobbyConnection{std::chrono::seconds(20)};
    RecordingSoundPlayer sounds;
    FakeLobby lobby;
    TableWindow window{pull, push, lobbyConnection, sounds, ProgramFolder(folder.path())};
    std::unique_ptr<WindowRenderer> renderer;
};

// Runs the event loop until done() is true or the time is up; true when done.
inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limit.count()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

} // namespace vantor::test
