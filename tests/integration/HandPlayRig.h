#pragma once

#include "platform/CurlConnection.h"
#include "protocol/PushChannels.h"
#include "protocol/ReplyText.h"
#include "table/betting/BettingControls.h"
#include "view/window/TableWindow.h"

#include "support/RoomServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vantor::test {

// The table pull connection of the rig: it counts the table pulls and keeps each pulled record
// as the server sent it (the window's own record is changed by the steps that acknowledge).
class WatchedPull : public HttpConnection
{
public:
    explicit WatchedPull(HttpConnection& inner) : m_inner(inner) {}
    std::string getText(const std::string& url) override
    {
        std::string reply = m_inner.getText(url);
        if (url.find("/UplayerDN.asp") != std::string::npos) {
            ++pulls;
            last = reply::splitFields(reply);
            commands.push_back(last.size() > field::HandCommand ? last[field::HandCommand] : "");
        }
        return reply;
    }
    std::vector<unsigned char> getBytes(const std::string& url) override { return m_inner.getBytes(url); }
    bool ftpSend(const FtpTarget& target, const std::filesystem::path& file) override
    {
        return m_inner.ftpSend(target, file);
    }

    int pulls = 0;
    std::vector<std::string> last;     // the fields of the latest pull
    std::vector<std::string> commands; // field 2 of every pull, in order

private:
    HttpConnection& m_inner;
};

// The table push connection of the rig. It keeps the replies to the action pushes (channel 6)
// and, when asked, loses the acknowledgement of the first new-hand command on its way to the
// server (the program sees an empty reply), noting after which pull that happened.
class WatchedPush : public HttpConnection
{
public:
    WatchedPush(HttpConnection& inner, const WatchedPull& pull, bool loseNewHandAck)
        : m_inner(inner), m_pull(pull), m_lose(loseNewHandAck)
    {}
    std::string getText(const std::string& url) override
    {
        if (url.find("/UupdateCh6.asp") != std::string::npos) {
            actionReplies.push_back(m_inner.getText(url));
            return actionReplies.back();
        }
        if (url.find("/UupdateCh1.asp") != std::string::npos) {
            acknowledgedAtPull.push_back(m_pull.pulls);
            if (m_lose && lostAtPull == 0 && !m_pull.commands.empty() && m_pull.commands.back() == "1") {
                lostAtPull = m_pull.pulls;
                return {};
            }
        }
        return m_inner.getText(url);
    }
    std::vector<unsigned char> getBytes(const std::string& url) override { return m_inner.getBytes(url); }
    bool ftpSend(const FtpTarget& target, const std::filesystem::path& file) override
    {
        return m_inner.ftpSend(target, file);
    }

    std::vector<std::string> actionReplies;
    std::vector<int> acknowledgedAtPull; // the pull count at every hand command acknowledgement
    int lostAtPull = 0;                  // the pull after which the acknowledgement was lost

private:
    HttpConnection& m_inner;
    const WatchedPull& m_pull;
    bool m_lose;
};

// Keeps every sound the window plays, with the pull count at that moment.
class RecordingSounds : public SoundPlayer
{
public:
    explicit RecordingSounds(const WatchedPull& pull) : m_pull(pull) {}
    void play(const std::filesystem::path& file) override
    {
        played.emplace_back(m_pull.pulls, file.filename().string());
    }
    std::vector<std::pair<int, std::string>> played;

private:
    const WatchedPull& m_pull;
};

// A player at the practice table of demo room 00113 of a real VantorRoom: the table window with
// its models, seated through the program's own requests, its timers ticked by the test. The
// server arguments pick the pace; `bots` of the room's three computer players stay seated.
struct HandPlayRig
{
    explicit HandPlayRig(std::vector<std::string> serverArguments, int bots = 3, bool loseNewHandAck = false)
        : server(true, std::move(serverArguments)), push(pushInner, pull, loseNewHandAck)
    {
        const char* names[] = {"Button Bot", "River Bot", "Ace Bot"};
        for (int i = 0; i < 3 - bots; ++i) {
            const AdminOutput removed = server.admin({"remove-bot", "00113", "0", names[i]});
            if (removed.exitCode != 0) ADD_FAILURE() << removed.output;
        }
        player = server.registerPlayer("00113", "Clicker");
        for (const char* sound : {"card_shuffle.wma", "half_bet.wma", "check.wma", "fold.wma"})
            folder.write(std::string("sounds/") + sound, "wma");
        window.link().setLogin(LoginValues::fromKey(player.id, player.pn, player.pp, server.host("00113")));
        window.load();
        takeSeat();
    }

    // Asks for a seat at the practice table through the program's own push and starts the table.
    void takeSeat()
    {
        m_lastSeatRequest = std::chrono::steady_clock::now();
        window.link().DataPull();
        window.record().set(field::TablePosition, "0");
        window.link().DataPush(channel::TablePosition);
        window.state().SeatedFlag = 1;
        window.state().PullInterval = 1;
        window.DataLogIN();
    }

    // A player who lost every chip is stood up by the room; sits down again with a new play
    // stack, as a player would, so that the hands the test still needs can come.
    void keepSeated()
    {
        if (pull.last.size() < 31 || pull.last[field::OwnSeat] != "0") return;
        if (std::chrono::steady_clock::now() - m_lastSeatRequest < std::chrono::seconds(2)) return;
        takeSeat();
    }

    // A computer player that lost all its chips leaves the table; seats "Ace Bot" again when the
    // last pull shows nobody else at the table, so that hands go on.
    void keepAnOpponent()
    {
        if (pull.last.size() < 31) return;
        int seated = 0;
        for (int seat = 1; seat <= 9; ++seat)
            if (pull.last[static_cast<std::size_t>(21 + seat)] != "Empty") ++seated;
        if (seated >= 2) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastReseat < std::chrono::seconds(2)) return;
        m_lastReseat = now;
        server.admin({"add-bot", "00113", "0", "Ace Bot"});
    }

    Control& c(const std::string& name) { return window.form()[name]; }
    bool shown(int button) { return c(handctl::at(handctl::ActionButtons, button)).visible; }
    TableTimers& timers() { return window.timers(); }
    bool myTurn() { return timers().BetClockTimer.enabled(); }

    // Ticks the table tick every `step` of real time until done() or the time is up.
    bool tickUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                   std::chrono::milliseconds step = std::chrono::milliseconds(50))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(step);
            timers().Timer3.tick();
        }
        return true;
    }

    RoomServer server;
    RegisteredPlayer player;
    TempFolder folder;
    CurlConnection pullInner{std::chrono::seconds(10)};
    CurlConnection pushInner{std::chrono::seconds(10)};
    CurlConnection lobby{std::chrono::seconds(10)};
    WatchedPull pull{pullInner};
    WatchedPush push;
    RecordingSounds sounds{pull};
    TableWindow window{pull, push, lobby, sounds, ProgramFolder(folder.path())};

private:
    std::chrono::steady_clock::time_point m_lastReseat{};
    std::chrono::steady_clock::time_point m_lastSeatRequest{};
};

// The chips that field 20 ("Winners List: Seat 3 40 Chips,Seat 5 20 Chips") gives one seat, or
// every seat together when seat is 0.
inline std::int64_t wonChips(const std::string& winners, int seat = 0)
{
    std::int64_t total = 0;
    std::size_t at = 0;
    while ((at = winners.find("Seat ", at)) != std::string::npos) {
        const int winner = std::atoi(winners.c_str() + at + 5);
        const std::size_t amount = winners.find(' ', at + 5);
        if (amount == std::string::npos) break;
        if (seat == 0 || winner == seat) total += std::atoll(winners.c_str() + amount + 1);
        at = amount;
    }
    return total;
}

} // namespace vantor::test
