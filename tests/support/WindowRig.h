#pragma once

#include "table/link/LobbyLink.h"
#include "table/link/LoginValues.h"
#include "view/window/TableWindow.h"

#include "protocol/ReplyText.h"
#include "support/FakeConnection.h"
#include "support/RecordingEnvironment.h"
#include "support/TempFolder.h"

namespace vantor::test {

// A lobby window stand-in that records what the table window asks of it.
class FakeLobby : public LobbyLink
{
public:
    void showLobby() override
    {
        ++shows;
        visible = true;
    }
    void hideLobby() override { visible = false; }
    bool lobbyVisible() const override { return visible; }
    bool tableListPanelVisible() const override { return tableListVisible; }
    void showTableListPanel() override
    {
        ++tableListShows;
        tableListVisible = true;
    }
    void moveLobby(int left, int top) override
    {
        movedLeft = left;
        movedTop = top;
    }

    bool visible = false;
    bool tableListVisible = false;
    int shows = 0;
    int tableListShows = 0;
    int movedLeft = -1;
    int movedTop = -1;
};

// A table window (loaded) on in-memory connections (pushes are accepted), a recording lobby and
// sound player and a temp program folder, logged in as player 7 of room 00300. Users link
// vantor_view.
struct WindowRig
{
    WindowRig()
    {
        window.attachLobby(&lobby);
        window.link().setLogin(LoginValues::fromKey("7", "pn", "pp", "10.0.0.9/QFX003-00300"));
        window.load();
    }
    WindowModel& form() { return window.form(); }
    TableRecord& record() { return window.record(); }
    TableState& state() { return window.state(); }

    TempFolder folder;
    FakeConnection pull;
    FakeConnection push{std::string(reply::PushAccepted)};
    FakeConnection lobbyConnection;
    RecordingSoundPlayer player;
    FakeLobby lobby;
    TableWindow window{pull, push, lobbyConnection, player, ProgramFolder(folder.path())};
};

} // namespace vantor::test
