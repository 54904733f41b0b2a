// The table record's heartbeat: how fast a typical pulled record is cut into the table record
// (records per second and MB per second), and what one whole working tick of the table window
// costs on its models (pull, overview of four rooms, every step, pushes), with an in-memory
// connection that returns canned replies so only the program's own work is measured.
#include "platform/HttpConnection.h"
#include "table/RecordParser.h"
#include "table/TableControls.h"
#include "table/TableWindow.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace vantor;

// A record as a seated player pulls it in the middle of a hand: nine seats, cards, stacks, bets,
// face addresses, evaluations and the room overview fields.
std::string typicalRecord()
{
    std::string fields[286];
    for (auto& f : fields)
        f = "0";
    fields[1] = "48213";
    fields[2] = "0";
    fields[6] = "1840";
    fields[8] = "AS9D4C";
    fields[9] = "KH";
    fields[11] = "QSQD";
    fields[14] = "2450";
    fields[15] = "20";
    fields[16] = "0";
    fields[17] = "40";
    fields[18] = "3";
    fields[19] = "River Rat";
    for (int seat = 0; seat < 9; ++seat) {
        fields[22 + seat] = "Player Number " + std::to_string(seat + 1);
        fields[31 + seat] = std::to_string(1000 + 137 * seat);
        fields[40 + seat] = std::to_string(20 * seat);
        fields[78 + seat] = "http://10.0.0.9/QFX003-00113/cams/seat" + std::to_string(seat + 1) + ".asx";
        fields[112 + seat] = "http://10.0.0.9/QFX003-00113/faces/p" + std::to_string(4000 + seat) + ".jpg";
        fields[203 + seat] = "00";
    }
    fields[87] = "123121";
    fields[163] = "Ann : good luck;Bob : thanks, you too;";
    fields[165] = "123456789";
    fields[185] = "1";
    fields[187] = "2026-12-13 10:20:00";
    fields[247] = "AS9D4CKH2C-9\\KH-QSQD-Pair of Queens-";
    for (int row = 1; row <= 12; ++row) {
        fields[260 + row] = std::to_string(row % 4);
        fields[272 + row] = "Game:Cash-Buy:100/500-Lim:2/4-Amt:4-Style:blinds";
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
