// The table record's heartbeat: how fast a typical pulled record is cut into the table record
// (records per second and MB per second), and what one whole working tick of the table window
// costs on its models (pull, overview of four rooms, every step, pushes), with an in-memory
// connection that returns canned replies so only the program's own work is measured.
#include "platform/HttpConnection.h"
#include "table/TableControls.h"
#include "table/link/RecordParser.h"
#include "view/window/TableWindow.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace vantor;

// A record as a seated player pulls it in the middle of a hand: nine seats, cards, stacks, bets,
// face addresses, evaluations and the room overview fields.
std::string typicalRecord()
{
    std::string fields[field::InUse + 1];
    for (auto& f : fields)
        f = "0";
    fields[field::PlayerId] = "48213";
    fields[field::HandCommand] = "0";
    fields[field::Chips] = "1840";
    fields[field::Flop] = "AS9D4C";
    fields[field::Turn] = "KH";
    fields[field::HoleCards] = "QSQD";
    fields[field::Pot] = "2450";
    fields[field::MinimumBet] = "20";
    fields[field::MaximumBet] = "0";
    fields[field::ToCall] = "40";
    fields[field::OwnSeat] = "3";
    fields[field::Nickname] = "River Rat";
    for (int seat = 1; seat <= field::SeatCount; ++seat) {
        fields[field::seatField(field::SeatNames, seat)] = "Player Number " + std::to_string(seat);
        fields[field::seatField(field::SeatStacks, seat)] = std::to_string(1000 + 137 * (seat - 1));
        fields[field::seatField(field::SeatLastBets, seat)] = std::to_string(20 * (seat - 1));
        fields[field::seatField(field::SeatVideos, seat)] =
            "http://10.0.0.9/QFX003-00113/cams/seat" + std::to_string(seat) + ".asx";
        fields[field::seatField(field::SeatFaces, seat)] =
            "http://10.0.0.9/QFX003-00113/faces/p" + std::to_string(3999 + seat) + ".jpg";
        fields[field::seatField(field::SeatShownCards, seat)] = "00";
    }
    fields[field::MarkerCode] = "123121";
    fields[field::TalkBlock] = "Ann : good luck;Bob : thanks, you too;";
    fields[field::DealtSeats] = "123456789";
    fields[field::PullInterval] = "1";
    fields[field::ServerClock] = "2026-12-13 10:20:00";
    fields[field::Evaluations] = "AS9D4CKH2C-9\\KH-QSQD-Pair of Queens-";
    for (int row = 1; row <= field::OverviewRows; ++row) {
        fields[field::rowField(field::OverviewPlayers, row)] = std::to_string(row % 4);
        fields[field::rowField(field::OverviewGames, row)] =
            "Game:Cash-Buy:100/500-Lim:2/4-Amt:4-Style:blinds";
    }
    std::string reply;
    for (const auto& f : fields)
        reply += " " + f + " |";
    reply += "\r\n";
    return reply;
}

void BM_ParsePulledRecord(benchmark::State& state)
{
    const std::string reply = typicalRecord();
    TableRecord record;
    for (auto _ : state) {
        benchmark::DoNotOptimize(storeFields(reply, record, 0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
    state.counters["record_bytes"] = static_cast<double>(reply.size());
}
BENCHMARK(BM_ParsePulledRecord);

// Canned replies by page: the record for a pull, three tables for an overview page, "DONE UL"
// for pushes and the offline notice.
class CannedConnection final : public HttpConnection
{
public:
    std::string record = typicalRecord();
    std::string getText(const std::string& url) override
    {
        if (url.find("/UplayerDN.asp") != std::string::npos) return record;
        if (url.find("/MupdatePullplayers.asp") != std::string::npos) return "3|0|1|";
        if (url.find("/MupdatePullgames.asp") != std::string::npos)
            return "Game:Practice-Buy:1000/1000-Lim:NL-Amt:10-Style:blinds|Game:Cash-Buy:100/500-Lim:2/"
                   "4-Amt:4-"
                   "Style:blinds|Game:Cash-Buy:200/1000-Lim:4/8-Amt:8-Style:blinds|";
        return "DONE UL";
    }
    std::vector<unsigned char> getBytes(const std::string&) override { return {}; }
    bool ftpSend(const FtpTarget&, const std::filesystem::path&) override { return false; }
};

class NoSounds final : public SoundPlayer
{
public:
    void play(const std::filesystem::path&) override {}
};

void workingTick(benchmark::State& state, bool monitorShown)
{
    CannedConnection pull, push, lobby;
    NoSounds sounds;
    TableWindow window(pull, push, lobby, sounds, ProgramFolder(std::filesystem::temp_directory_path()));
    window.link().setLogin(LoginValues::fromKey("48213", "pn", "pp", "10.0.0.9/QFX003-00113"));
    window.load();
    window.DataLogIN();
    window.state().SeatedFlag = 1;
    window.form()[controls::TableMonitor].visible = monitorShown;
    for (auto _ : state) {
        window.state().PullInterval = 1;
        window.record().set(field::TalkState, "2"); // a talk block to deliver on every tick
        window.form()[controls::TalkList].items.clear();
        window.timers().Timer3.tick();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WorkingTick(benchmark::State& state)
{
    workingTick(state, false);
}
BENCHMARK(BM_WorkingTick);

void BM_WorkingTickWithOverview(benchmark::State& state)
{
    workingTick(state, true);
}
BENCHMARK(BM_WorkingTickWithOverview);

} // namespace

BENCHMARK_MAIN();
