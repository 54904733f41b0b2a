/*
 * Makes the room server requests for the table window. Pulls and offline notices go over the pull
 * connection and pushes over the push connection. Every request leaves its reply in
 * m_lastResponse. Accepted pulls write into the shared table record, with overview parts carrying
 * the field index on from reply to reply. Unconfirmed offline notices wait in m_pendingOffline,
 * oldest first, until retryOfflineNotice gets them confirmed.
 */
#include "table/link/RoomLink.h"

#include "protocol/PushChannels.h"
#include "protocol/ReplyText.h"
#include "table/link/RecordParser.h"
#include "table/link/RoomHost.h"
#include "table/link/RoomUrls.h"

namespace vantor {

RoomLink::RoomLink(TableRecord& record, HttpConnection& pull, HttpConnection& push,
                   NetworkFaultWindow& faultWindow)
    : m_record(record), m_pull(pull), m_push(push), m_faultWindow(faultWindow)
{}

bool RoomLink::pullRecord()
{
    // The seat faces are reset before the request, so the reset holds whether or not the pull
    // succeeds.
    for (int seat = 1; seat <= field::SeatCount; ++seat)
        m_record.set(field::seatField(field::SeatFaces, seat), "0");
    m_lastResponse = m_pull.getText(roomurls::pull(m_login));
    if (m_lastResponse.empty()) {
        m_faultWindow.show();
        ++m_pullFailCount;
        m_faultWindow.setAttempts(m_pullFailCount);
        return false;
    }
    if (m_lastResponse.size() < reply::MinimumPullLength) {
        ++m_pullFailCount;
        return false;
    }
    storeFields(m_lastResponse, m_record, 0);
    // The fault window is open only after an empty reply, so hiding it here marks the room as back
    // for takeReconnected.
    if (m_faultWindow.shown()) {
        m_faultWindow.hide();
        m_reconnected = true;
    }
    return true;
}

bool RoomLink::DataPull()
{
    return pullRecord();
}

bool RoomLink::AmPullData(bool withOverview)
{
    if (!pullRecord()) return false;
    if (withOverview) {
        // The games part is pulled only when the players part got a reply from all four hosts.
        if (pullOverviewPart(true, field::OverviewPlayers)) pullOverviewPart(false, field::OverviewGames);
    }
    return true;
}

bool RoomLink::pullOverviewPart(bool players, int firstIndex)
{
    int next = firstIndex;
    for (int offset = 0; offset < 4; ++offset) {
        // Offsets 0-3 count on from the lobby's host, not from KeyHost.
        const std::string host = roomhost::following(m_login.LobbyHost, offset);
        m_lastResponse = m_pull.getText(players ? roomurls::overviewPlayers(m_login, host)
                                                : roomurls::overviewGames(m_login, host));
        if (m_lastResponse.empty()) return false;
        // Each host's fields follow on directly after the previous host's.
        next = storeFields(m_lastResponse, m_record, next);
    }
    return true;
}

bool RoomLink::DataPush(int channelNumber)
{
    std::string value;
    // Channel 10 sends the peek counter rather than a record field.
    if (channelNumber == channel::PeekCounter) {
        value = std::to_string(m_peekCount);
    } else {
        const int index = channel::fieldOf(channelNumber);
        // A channel without a field sends nothing and counts as a failed push.
        if (index < 0) return false;
        value = m_record[index];
    }
    m_lastResponse = m_push.getText(roomurls::push(m_login, channelNumber, value));
    return m_lastResponse.find(reply::PushAccepted) != std::string::npos;
}

bool RoomLink::sendOfflineNotice()
{
    m_lastResponse = m_pull.getText(roomurls::offlineNotice(m_login));
    const bool confirmed = m_lastResponse.find(reply::OfflineAccepted) != std::string::npos;
    // Any older notice for the same room is removed first, so at most one per KeyHost waits. When
    // the list is full, the oldest is dropped to make room.
    forgetNotice(m_login.KeyHost);
    if (!confirmed) {
        if (m_pendingOffline.size() >= PendingNoticeLimit) m_pendingOffline.erase(m_pendingOffline.begin());
        m_pendingOffline.push_back(m_login);
    }
    return confirmed;
}

bool RoomLink::retryOfflineNotice()
{
    // Each waiting notice is sent once per call; only the still unconfirmed ones are kept, in
    // their old order.
    std::vector<LoginValues> waiting;
    for (const LoginValues& login : m_pendingOffline) {
        m_lastResponse = m_pull.getText(roomurls::offlineNotice(login));
        if (m_lastResponse.find(reply::OfflineAccepted) == std::string::npos) waiting.push_back(login);
    }
    m_pendingOffline = std::move(waiting);
    return m_pendingOffline.empty();
}

void RoomLink::forgetNotice(const std::string& keyHost)
{
    std::erase_if(m_pendingOffline,
                  [&keyHost](const LoginValues& login) { return login.KeyHost == keyHost; });
}

void RoomLink::dropOfflineNotice(const std::string& keyHost)
{
    forgetNotice(keyHost);
}

bool RoomLink::pullInto(TableRecord& into)
{
    m_lastResponse = m_pull.getText(roomurls::pull(m_login));
    // Any reply below the minimum length, an empty one included, returns false without the fault
    // window or the failure count.
    if (m_lastResponse.size() < reply::MinimumPullLength) return false;
    storeFields(m_lastResponse, into, 0);
    return true;
}

} // namespace vantor
