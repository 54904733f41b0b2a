/*
 * Checks the seat display pass AmShowNamesImage. It copies seat names, stacks and seat plate
 * pictures onto the nine display positions, turned so that the own seat sits at position 4.
 * fillSeats gives every seat a traceable name and stack, and the tests run the pass and read the
 * labels back by position. Further tests pin the grey colour for the exact word Empty, what
 * happens when the own seat field is not a valid seat, and the initial places and pictures of the
 * seat controls.
 */
#include "support/PushUrl.h"
#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "view/SeatDisplayControls.h"
#include "view/SeatNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

using seatctl::at;
using test::WindowRig;

// A record whose seat k has the name "P<k>" and the stack "<k>00".
void fillSeats(TableRecord& record, const std::string& ownSeat)
{
    record.set(field::OwnSeat, ownSeat);
    for (int k = 1; k <= 9; ++k) {
        record.set(field::seatField(field::SeatNames, k), "P" + std::to_string(k));
        record.set(field::seatField(field::SeatStacks, k), std::to_string(k) + "00");
    }
}

std::string nameAt(WindowModel& form, int position)
{
    return form[at(seatctl::NameLabels, position)].text;
}

TEST(SeatDisplayTest, EveryOwnSeatTurnsTheTableSoThatItSitsAtTheBottom)
{
    // Own seat, then the seats shown at display positions 0 to 8.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"1", "678912345"}, {"2", "789123456"}, {"3", "891234567"}, {"4", "912345678"}, {"5", "123456789"},
        {"6", "234567891"}, {"7", "345678912"}, {"8", "456789123"}, {"9", "567891234"}};
    for (const auto& [own, seats] : table) {
        WindowRig rig;
        fillSeats(rig.record(), own);
        rig.window.steps().seats.AmShowNamesImage();
        for (int p = 0; p < 9; ++p) {
            const std::string seat(1, seats[static_cast<std::size_t>(p)]);
            EXPECT_EQ(nameAt(rig.form(), p), "P" + seat) << "own " << own << " position " << p;
            EXPECT_EQ(rig.form()[at(seatctl::StackLabels, p)].text, seat + "00")
                << "own " << own << " position " << p;
            // Each plate shows the number of the seat drawn there, as plate/ followed by the seat.
            EXPECT_EQ(rig.form()[at(controls::SeatPlates, p)].picture, "plate/" + seat)
                << "own " << own << " position " << p;
        }
    }
}

TEST(SeatDisplayTest, OwnSeatsOneAndFiveMapNamesAndStacksFromTheirFields)
{
    WindowRig rig;
    TableRecord& record = rig.record();
    fillSeats(record, "1");
    // Own seat 1 puts seat 1 at position 4, seat 6 at position 0 and seat 5 at position 8, so
    // these values trace where each field lands.
    record.set(field::seatField(field::SeatNames, 1), "Ann");
    record.set(field::seatField(field::SeatNames, 6), "Fred");
    record.set(field::seatField(field::SeatStacks, 6), "6000");
    record.set(field::seatField(field::SeatStacks, 5), "12 345"); // copied as it stands
    rig.window.steps().seats.AmShowNamesImage();
    EXPECT_EQ(nameAt(rig.form(), 4), "Ann");
    EXPECT_EQ(nameAt(rig.form(), 0), "Fred");
    EXPECT_EQ(rig.form()[at(seatctl::StackLabels, 0)].text, "6000");
    EXPECT_EQ(rig.form()[at(seatctl::StackLabels, 8)].text, "12 345");

    // The same record with own seat 5 moves the labels without any field changing.
    record.set(field::OwnSeat, "5");
    rig.window.steps().seats.AmShowNamesImage();
    EXPECT_EQ(nameAt(rig.form(), 0), "Ann"); // no turn: position p shows seat p + 1
    EXPECT_EQ(nameAt(rig.form(), 5), "Fred");
    EXPECT_EQ(rig.form()[at(seatctl::StackLabels, 5)].text, "6000");
    EXPECT_EQ(rig.form()[at(seatctl::StackLabels, 4)].text, "12 345");
}

TEST(SeatDisplayTest, OnlyTheExactWordEmptyIsGrey)
{
    // Grey needs the exact text Empty; any other letter case, any surrounding space and an empty
    // label all stay white.
    const std::vector<std::pair<std::string, std::uint32_t>> table = {
        {"Empty", seatctl::NameGrey},   {"empty", seatctl::NameWhite}, {"Empty ", seatctl::NameWhite},
        {" Empty", seatctl::NameWhite}, {"EMPTY", seatctl::NameWhite}, {"", seatctl::NameWhite},
        {"Ann", seatctl::NameWhite}};
    for (const auto& [name, colour] : table)
        EXPECT_EQ(seatnames::nameColour(name), colour) << "[" << name << "]";

    WindowRig rig;
    fillSeats(rig.record(), "5");
    rig.record().set(field::seatField(field::SeatNames, 2), "Empty");  // position 1
    rig.record().set(field::seatField(field::SeatNames, 3), "empty");  // position 2
    rig.record().set(field::seatField(field::SeatNames, 4), "Empty "); // position 3
    rig.window.steps().seats.AmShowNamesImage();
    EXPECT_EQ(rig.form()[at(seatctl::NameLabels, 1)].foreColor, seatctl::NameGrey);
    EXPECT_EQ(rig.form()[at(seatctl::NameLabels, 2)].foreColor, seatctl::NameWhite);
    EXPECT_EQ(rig.form()[at(seatctl::NameLabels, 3)].foreColor, seatctl::NameWhite);
    // Position 0 shows seat 1's ordinary name P1 and stays white.
    EXPECT_EQ(rig.form()[at(seatctl::NameLabels, 0)].foreColor, seatctl::NameWhite);
}

TEST(SeatDisplayTest, WithoutASeatTheTextsAndPlatesStayAndOnlyTheColoursAreRecomputed)
{
    // None of these is a seat from 1 to 9: an empty text, zero, an out-of-range number, a
    // non-digit, and a number with a leading or trailing space.
    for (const std::string own : {"", "0", "10", " 5", "x", "5 "}) {
        WindowRig rig;
        fillSeats(rig.record(), "5");
        rig.window.steps().seats.AmShowNamesImage();
        WindowModel& form = rig.form();
        // The previous hand's texts, with colours that no longer fit them.
        form[at(seatctl::NameLabels, 2)].text = "Empty";
        form[at(seatctl::NameLabels, 2)].foreColor = seatctl::NameWhite;
        form[at(seatctl::NameLabels, 6)].foreColor = seatctl::NameGrey;

        // The record now changes both the own seat and seat 5's name, and neither reaches the
        // labels.
        fillSeats(rig.record(), own);
        rig.record().set(field::seatField(field::SeatNames, 5), "Someone else");
        rig.window.steps().seats.AmShowNamesImage();
        // Texts and plates stay as the last valid pass left them, while colours follow the texts
        // on screen: position 2 now reads Empty and turns grey, and position 6 shows P7 and turns
        // white.
        EXPECT_EQ(nameAt(form, 2), "Empty") << "[" << own << "]";
        EXPECT_EQ(nameAt(form, 4), "P5") << "[" << own << "]";
        EXPECT_EQ(form[at(seatctl::StackLabels, 4)].text, "500") << "[" << own << "]";
        EXPECT_EQ(form[at(controls::SeatPlates, 0)].picture, "plate/1") << "[" << own << "]";
        EXPECT_EQ(form[at(seatctl::NameLabels, 2)].foreColor, seatctl::NameGrey) << "[" << own << "]";
        EXPECT_EQ(form[at(seatctl::NameLabels, 6)].foreColor, seatctl::NameWhite) << "[" << own << "]";
    }
}

TEST(SeatDisplayTest, SeatControlsLieAtTheirPlacesAndStartEmpty)
{
    WindowRig rig;
    WindowModel& form = rig.form();
    struct Row
    {
        std::string name;
        Twips place;
    } rows[] = {
        {at(seatctl::NameLabels, 0), {10755, 1545, 1845, 300}},
        {at(seatctl::NameLabels, 4), {7335, 8280, 2175, 300}},
        {at(seatctl::NameLabels, 8), {2640, 1515, 1845, 300}},
        {at(seatctl::StackLabels, 0), {10620, 1215, 1300, 255}},
        {at(seatctl::StackLabels, 4), {7305, 8055, 1500, 225}}, // ends where the own name begins
        {at(seatctl::StackLabels, 6), {1755, 5595, 1300, 255}},
        {at(seatctl::FaceFrames, 1), {13440, 2190, 1440, 1110}},
        {at(seatctl::Faces, 1), {13440, 2190, 1440, 1110}},
        {at(seatctl::Faces, 4), {5580, 7185, 1440, 1110}},
        {at(controls::SeatPlates, 4), {7230, 7125, 225, 300}},
        {at(controls::SeatPlates, 7), {990, 3540, 225, 300}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(form[row.name].place, row.place) << row.name;
    // Before any pass, each frame is visible with the silhouette picture, and each face is hidden
    // with no picture.
    for (int p = 0; p < 9; ++p) {
        EXPECT_TRUE(form[at(seatctl::FaceFrames, p)].visible);
        EXPECT_EQ(form[at(seatctl::FaceFrames, p)].picture, "silhouette");
        EXPECT_FALSE(form[at(seatctl::Faces, p)].visible);
        EXPECT_TRUE(form[at(seatctl::Faces, p)].picture.empty());
    }
}

} // namespace
} // namespace vantor
