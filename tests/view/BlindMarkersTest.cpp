/*
 * Checks how blind and dealer disks are chosen and drawn. diskKinds takes the own seat, a marker
 * code, the number of dealt seats and a blinds flag, and returns one disk kind per display
 * position; isBlindsStyle derives the flag from a style word. The window test sets record fields
 * and runs the boards pass so the overview styles are read. It then picks a row, runs
 * AmBlindDiskPlace and reads the picture keys back from the nine disk controls. The last test pins
 * each disk's fixed place and checks that every disk starts hidden.
 */
#include "view/BlindMarkers.h"
#include "support/PushUrl.h"
#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "view/SeatDisplayControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

using blindmarkers::NoDisk;
using seatctl::at;

// Disk kinds as diskKinds returns them. The window draws kind k as marker/k, so D is marker/0, BB
// marker/1, SB marker/2 and DBB marker/3, while No leaves the position without a disk.
constexpr int D = 0, BB = 1, SB = 2, DBB = 3, No = NoDisk;

// One table row: the own seat, the marker code, the dealt seats (only their count is passed on),
// whether the game uses blinds, and the expected kind at each of the nine display positions.
struct MarkerCase
{
    const char* what;
    int ownSeat;
    std::string code;
    std::string inHand;
    bool blinds;
    std::array<int, 9> kinds;
};

TEST(BlindMarkersTest, DisksByCodePlayersAndGame)
{
    // The code is read as three seat digits followed by three kind digits, paired in order: in
    // 135021 seat 1 gets kind 0, seat 3 kind 2 and seat 5 kind 1. With own seat 5, position p
    // shows seat p + 1, so these land at positions 0, 2 and 4; with own seat 1 they land at 4, 6
    // and 8. In 353012 with three players, seat 3 has both a kind-0 and a kind-2 pair and ends
    // with SB.
    const std::vector<MarkerCase> cases = {
        {"own seat 5, three or more players", 5, "135021", "1357", true, {D, No, SB, No, BB, No, No, No, No}},
        {"own seat 1 turns the same disks", 1, "135021", "1357", true, {No, No, No, No, D, No, SB, No, BB}},
        {"ante game: the dealer button only",
         5,
         "135021",
         "1357",
         false,
         {D, No, No, No, No, No, No, No, No}},
        {"ante game, own seat 1", 1, "135021", "1357", false, {No, No, No, No, D, No, No, No, No}},
        {"two players: combined disks, then SB replaces",
         5,
         "353012",
         "35",
         true,
         {No, No, SB, No, DBB, No, No, No, No}},
        {"three players: no combined disk", 5, "353012", "356", true, {No, No, SB, No, BB, No, No, No, No}},
        {"own seat 0: no disk", 0, "135021", "1357", true, {No, No, No, No, No, No, No, No, No}},
        {"seat digit 0 is not drawn", 5, "035021", "1357", true, {No, No, SB, No, BB, No, No, No, No}},
        {"short code: missing kinds read 0, missing seats are not drawn",
         5,
         "13",
         "1357",
         true,
         {D, No, D, No, No, No, No, No, No}},
        {"empty code", 5, "", "1357", true, {No, No, No, No, No, No, No, No, No}},
        {"kind above 3 in a blinds game is not drawn",
         5,
         "135921",
         "1357",
         true,
         {No, No, SB, No, BB, No, No, No, No}},
        {"non-digit kind reads 0", 5, "135x21", "1357", true, {D, No, SB, No, BB, No, No, No, No}},
        {"seat 9 beside own seat 1", 1, "912021", "912", true, {No, No, No, D, SB, BB, No, No, No}},
    };
    // The third argument is the dealt-seat count, so the two-player row passes 2, which selects
    // the combined disk.
    for (const auto& c : cases)
        EXPECT_EQ(blindmarkers::diskKinds(c.ownSeat, c.code, c.inHand.size(), c.blinds), c.kinds) << c.what;
}

TEST(BlindMarkersTest, BlindsStyleIsTheWordBlindsInAnyCase)
{
    // Only the whole word matches, in any letter case: a missing letter, a leading space or a
    // trailing character all count as not blinds.
    const std::vector<std::pair<std::string, bool>> table = {
        {"blinds", true}, {"Blinds", true}, {"BLINDS", true},   {"blind", false},
        {"ante", false},  {"", false},      {" blinds", false}, {"blinds2", false}};
    for (const auto& [style, blinds] : table)
        EXPECT_EQ(blindmarkers::isBlindsStyle(style), blinds) << "[" << style << "]";
}

// The disks the window shows: the picture key at each position, empty when hidden.
std::vector<std::string> shownDisks(WindowModel& form)
{
    std::vector<std::string> shown;
    for (int p = 0; p < 9; ++p) {
        const Control& disk = form[at(seatctl::BlindDisks, p)];
        // A hidden disk counts as empty even if it still holds an earlier picture key, so the
        // comparisons see only what is drawn.
        shown.push_back(disk.visible ? disk.picture : std::string());
    }
    return shown;
}

// The window's disks follow the game style of the row the player sat down at, as the status boards
// read it from the overview.
TEST(BlindMarkersTest, WindowDrawsTheDisksOfTheSelectedRowsGame)
{
    test::WindowRig rig;
    TableRecord& record = rig.record();
    // Overview entry 0 is a blinds game and entry 1 an ante game; the style is the last part of
    // each text.
    record.set(field::OverviewGames + 0, "Game:Cash-Buy:100/500-Lim:2/4-Amt:4-Style:blinds");
    record.set(field::OverviewGames + 1, "Game:Play-Buy:100/500-Lim:2/4-Amt:4-Style:ante");
    // This runs before any disk pass, so both rows' styles are already read when AmBlindDiskPlace
    // looks them up.
    rig.window.steps().boards.AmPlasmaUpdate();
    record.set(field::OwnSeat, "5");
    record.set(field::MarkerCode, "135021");
    record.set(field::DealtSeats, "1357");
    SeatDisplay& seats = rig.window.seats();

    // SelectedRow counts from 1, so row 1 picks overview entry 0, the blinds game. Code 135021
    // with own seat 5 then gives D at position 0, SB at 2 and BB at 4.
    seats.SelectedRow = 1;
    seats.AmBlindDiskPlace();
    EXPECT_EQ(shownDisks(rig.form()),
              (std::vector<std::string>{"marker/0", "", "marker/2", "", "marker/1", "", "", "", ""}));

    seats.SelectedRow = 2; // the ante game: the blind disks go, the dealer button stays
    seats.AmBlindDiskPlace();
    EXPECT_EQ(shownDisks(rig.form()), (std::vector<std::string>{"marker/0", "", "", "", "", "", "", "", ""}));

    seats.SelectedRow = 1;
    // With two dealt seats, seat 5 shows the combined disk marker/3 and seat 3 ends with the small
    // blind marker/2, matching the two-player diskKinds row.
    record.set(field::MarkerCode, "353012");
    record.set(field::DealtSeats, "35");
    seats.AmBlindDiskPlace();
    EXPECT_EQ(shownDisks(rig.form()),
              (std::vector<std::string>{"", "", "marker/2", "", "marker/3", "", "", "", ""}));

    record.set(field::OwnSeat, "0"); // no seat: every disk hidden
    seats.AmBlindDiskPlace();
    EXPECT_EQ(shownDisks(rig.form()), std::vector<std::string>(9));
}

TEST(BlindMarkersTest, DisksSitOnTheInnerRing)
{
    test::WindowRig rig;
    // Every disk has a fixed place from the start and shares the same last two values; before any
    // disk pass runs, no disk is visible.
    const Twips places[9] = {{10035, 2670, 390, 390}, {10875, 3495, 390, 390}, {11070, 4455, 390, 390},
                             {10485, 5355, 390, 390}, {7425, 5775, 390, 390},  {4365, 5355, 390, 390},
                             {3840, 4530, 390, 390},  {4035, 3450, 390, 390},  {4905, 2640, 390, 390}};
    for (int p = 0; p < 9; ++p) {
        EXPECT_EQ(rig.form()[at(seatctl::BlindDisks, p)].place, places[p]) << p;
        EXPECT_FALSE(rig.form()[at(seatctl::BlindDisks, p)].visible) << p;
    }
}

} // namespace
} // namespace vantor
