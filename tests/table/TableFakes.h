#pragma once

#include "table/FakeConnection.h"
#include "table/link/LobbyLink.h"
#include "tablewindow/TableWindow.h"

#include "support/TestSupport.h"

#include "platform/Environment.h"

#include <string>
#include <vector>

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

class FakeSoundPlayer : public SoundPlayer
{
public:
    void play(const std::filesystem::path& file) override { played.push_back(file); }
    std::vector<std::filesystem::path> played;
};

// The value sent as URT1 by a push URL, still encoded.
inline std::string pushedValue(const std::string& url)
{
    const auto at = url.find("&URT1=");
    return at == std::string::npos ? std::string() : url.substr(at + 6);
}

// The channel of a push URL ("UupdateCh<n>.asp"), or 0.
inline int pushedChannel(const std::string& url)
{
    const auto at = url.find("/UupdateCh");
    return at == std::string::npos ? 0 : std::stoi(url.substr(at + 10));
}

// A table window on scripted connections, a recording lobby and sound player and a temp program
// folder, logged in as player 7 of room 00300.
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
    FakeConnection push{"DONE UL"};
    FakeConnection lobbyConnection;
    FakeSoundPlayer player;
    FakeLobby lobby;
    TableWindow window{pull, push, lobbyConnection, player, ProgramFolder(folder.path())};
};

} // namespace vantor::test
