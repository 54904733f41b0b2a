#pragma once

#include "platform/HttpConnection.h"
#include "table/link/LoginValues.h"
#include "table/link/NetworkFaultWindow.h"
#include "table/link/TableRecord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// The table window's link to the room server: the table pull, the room overview, the pushes and
// the offline notice, made with the login values of the chosen room key.
//
// Pull rules: fields 112 to 120 are set to "0" before every pull. An empty reply (any failure)
// shows the network fault window and counts a failed pull, showing the count on its counter
// line; a reply of fewer than 1000 characters is counted silently; a longer one is stored from
// field 0 (CR/LF skipped, "|" ends a field, fields trimmed, text after the last "|" dropped) and
// hides the fault window. Nothing else changes the record, so a failed pull keeps the old one.
// The failure count is never reset by a good pull; the lobby sets it to 0 when it binds a room.
//
// Room overview (after a stored pull, when asked for): "MupdatePullplayers.asp" of the four
// consecutive room hosts from LobbyHost, stored from field 261 with the field counter running on
// from reply to reply, then "MupdatePullgames.asp" of the same hosts from field 273. An empty
// reply ends the overview; overview replies have no minimum length.
//
// Push: the field of the channel (or the peek counter on channel 10) is sent as it stands in the
// record; a reply containing "DONE UL" is a success. Failed pushes are not retried.
//
// Offline notice: a reply containing "DONE OL" confirms it. An unconfirmed notice is kept, with the
// login it was for (one per room, at most PendingNoticeLimit), and sent again by
// retryOfflineNotice (every working tick) until the room confirms it, so a seat that was left is
// not held by a lost request; taking a seat in that room again drops it.
class RoomLink
{
public:
    RoomLink(TableRecord& record, HttpConnection& pull, HttpConnection& push,
             NetworkFaultWindow& faultWindow);

    LoginValues& login() { return m_login; }
    const LoginValues& login() const { return m_login; }
    void setLogin(LoginValues login) { m_login = std::move(login); }

    // The text of the most recent request of any kind.
    const std::string& LastResponse() const { return m_lastResponse; }
    int PullFailCount() const { return m_pullFailCount; }
    // True once after the first accepted pull that followed an empty one (the room is back).
    bool takeReconnected()
    {
        const bool back = m_reconnected;
        m_reconnected = false;
        return back;
    }
    void setPullFailCount(int count) { m_pullFailCount = count; }
    // The peek counter sent on channel 10 (how often this player looked at the hidden hole cards).
    int PeekCount() const { return m_peekCount; }
    void setPeekCount(int count) { m_peekCount = count; }

    // The plain pull; true when a record was stored.
    bool DataPull();
    // The tick's pull, followed by the room overview when withOverview is true (the lobby or the
    // table monitor is shown); true when a record was stored.
    bool AmPullData(bool withOverview);
    // One push; true when the server confirmed it. Channels outside 1 to 14 send nothing.
    bool DataPush(int channel);
    // Tells the server that this player has left the table; true when the room confirmed it.
    bool sendOfflineNotice();
    // Sends the unconfirmed notices again; true when none is left.
    bool retryOfflineNotice();
    bool offlineNoticePending() const { return !m_pendingOffline.empty(); }
    static constexpr std::size_t PendingNoticeLimit = 8;
    // The player takes a seat in the room of keyHost again: a notice still waiting for that room
    // would stand him up from it, so it is dropped.
    void dropOfflineNotice(const std::string& keyHost);
    // A pull of its own into another record (no fault window, no failure count): what the room
    // says now, without touching the table record; true when a record was stored.
    bool pullInto(TableRecord& into);

private:
    bool pullRecord();
    bool pullOverviewPart(bool players, int firstIndex);

    TableRecord& m_record;
    HttpConnection& m_pull;
    HttpConnection& m_push;
    NetworkFaultWindow& m_faultWindow;
    LoginValues m_login;
    std::string m_lastResponse;
    int m_pullFailCount = 0;
    bool m_reconnected = false;
    int m_peekCount = 0;
    void forgetNotice(const std::string& keyHost);

    std::vector<LoginValues> m_pendingOffline; // oldest first
};

} // namespace vantor
