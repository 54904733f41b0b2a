#pragma once

#include "platform/Environment.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"
#include "table/cards/Cards.h"
#include "table/entry/TableExit.h"
#include "table/entry/TableListRows.h"
#include "table/history/HandHistoryWindow.h"
#include "table/link/LobbyLink.h"
#include "table/link/NetworkFaultWindow.h"
#include "table/link/RoomLink.h"
#include "table/talk/TableTalk.h"
#include "table/tick/MajorTransfer.h"
#include "table/tick/TableContext.h"
#include "table/tick/TableSteps.h"
#include "table/tick/TableTick.h"
#include "view/LiveVideo.h"
#include "view/SeatDisplay.h"
#include "view/StatusBoards.h"
#include "view/TableMotion.h"
#include "view/TableSounds.h"
#include "view/window/TableMenus.h"

#include <functional>

namespace vantor {

// The table window (`Form1`): it owns the window's controls, the table record, the room link, the
// window's flags and timers and one step object per part of the table, and wires them together;
// the logic itself lives in those objects. It is the one place that knows both the table's logic
// (table/) and its drawing (view/): the tick and the hand flow reach view/'s steps only through
// the interfaces of table/tick/TablePresentation.h, which the window fills with its own objects. The
// connections (table pull, table push and the lobby connection for the seated-players lists) and the sound
// player belong to the program and must outlive the window.
//
// Loading turns the other timers off and the tick on (idle until `TableActive` is 1), places the
// window and its panels, clears the flags that must start cleared, places the card images and
// board cards, fills the canned comments and resets the table. `DataLogIN` turns the seat plates
// around this player's seat and makes the tick work. Activation marks the player at the table and
// shows the room's charity page in the browser. The window keeps its height, and its width
// follows the narrow/wide switch; it refuses to close unless the program is ending.
class TableWindow : public WindowEvents
{
public:
    TableWindow(HttpConnection& pullConnection, HttpConnection& pushConnection,
                HttpConnection& lobbyConnection, SoundPlayer& soundPlayer, ProgramFolder programFolder,
                const Clock* clock = nullptr);
    ~TableWindow() override;
    TableWindow(const TableWindow&) = delete;
    TableWindow& operator=(const TableWindow&) = delete;

    // The lobby window, once it exists; until then the lobby counts as hidden.
    void attachLobby(LobbyLink* lobby) { m_lobby.attach(lobby); }

    WindowModel& form() { return m_form; }
    TableRecord& record() { return m_record; }
    RoomLink& link() { return m_link; }
    TableState& state() { return m_state; }
    TransferValues& values() { return m_values; }
    NetworkFaultWindow& faultWindow() { return m_faultWindow; }
    TableTimers& timers() { return m_timers; }
    TableTick& tick() { return m_tick; }
    TableSteps& steps() { return m_steps; }
    // The seats' display (the seating sets its selected row) and the status boards (whose per-row
    // tables the seating reads).
    SeatDisplay& seats() { return m_seats; }
    StatusBoards& boards() { return m_boards; }
    TableContext& context() { return m_context; }
    // The hand history window (`Form10`), opened by the "&Hand History" menu item.
    HandHistoryWindow& historyWindow() { return m_historyWindow; }
    // Sending table talk, the live video, and the menus and toolbar.
    TableTalk& talk() { return m_talkSender; }
    LiveVideo& video() { return m_video; }
    TableMenus& menus() { return m_menus; }

    // The side services (the invite panel) handle clicks on the controls they add to this window:
    // the handler gets each click first and returns true when it took it.
    void setSideControls(std::function<bool(const std::string&)> handler)
    {
        m_sideControls = std::move(handler);
    }

    // The personal setting "Show my cards face up".
    void setCardsFaceUp(bool faceUp) { m_hand.peek().setFaceUp(faceUp); }

    void load();
    void DataLogIN();
    void applySizeRule();

    void click(const std::string& control) override;
    void doubleClick(const std::string& control) override;
    void mousePress(const std::string& control) override;
    void mouseRelease(const std::string& control) override;
    void changed(const std::string& control) override;
    void keyPress(const std::string& control, int key) override;
    void windowKeyPress(int key) override;
    void playStateChange(const std::string& control, int state) override;
    void activated() override;
    void resized() override { applySizeRule(); }
    bool closeRequested() override { return m_exit.closeAllowed(); }

private:
    WindowModel m_form;
    TableRecord m_record;
    TableState m_state;
    TransferValues m_values;
    NetworkFaultWindow m_faultWindow;
    RoomLink m_link;
    LobbyHandle m_lobby;
    TableSounds m_sounds;
    TableTimers m_timers;
    TableContext m_context;
    // The one card lookup of the window, and the history window that the showdown records into
    // (the clock gives each recorded hand its end time; the system clock unless one is given).
    CardLookup m_cardLookup;
    HandHistoryWindow m_historyWindow;

    MajorTransfer m_transfer;
    TalkDelivery m_talk;
    TableMotion m_motion;
    PeekReport m_peeks;
    ChipView m_chips;
    ActionIndicator m_indicator;
    TableChangeLogout m_changeLogout;
    StatusBoards m_boards;
    PotDisplay m_pot;
    CardDisplay m_cards;
    HandFlow m_hand;
    Showdown m_showdown;
    SeatDisplay m_seats;
    TableReset m_reset;
    TableSteps m_steps;

    TableTick m_tick;
    TableExit m_exit;
    TableListRows m_rows;
    std::function<bool(const std::string&)> m_sideControls;
    TableTalk m_talkSender;
    LiveVideo m_video;
    TableMenus m_menus;
};

} // namespace vantor
