/*
 * Checks TableMotion::move, which redraws each seat's hole cards, fold label and the muck pile
 * from the per-seat card states in a TableRecord and the flags in MotionFlags. MotionRig builds a
 * form with the table frame's controls, makes seat 5 the own seat and lays every seat's cards face
 * down. Tests then change a seat state or a flag, call move and inspect controls by display
 * position, with seat k drawn at position k - 1. The last test runs the same step through the
 * window, using the window's own flags.
 */
#include "view/TableMotion.h"
#include "support/PushUrl.h"
#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "view/window/TableFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

using controls::at;

// Every control's drawing state, to see that a pass changed nothing.
struct Drawn
{
    std::string name;
    bool visible;
    std::string picture;
    Twips place;
    bool operator==(const Drawn&) const = default;
};
// Snapshots the name, visibility, picture and place of every control in form order; two snapshots
// compare equal only if a pass changed none of these.
std::vector<Drawn> drawn(const WindowModel& form)
{
    std::vector<Drawn> all;
    for (const Control& c : form.controls())
        all.push_back({c.name, c.visible, c.picture, c.place});
    return all;
}

// Lists the indices of the visible muck cards. In these tests a fold at position p shows cards p
// and p + 9, for example 3 and 12 for position 3.
std::vector<int> shownMuckCards(const WindowModel& form)
{
    std::vector<int> shown;
    for (int i = 0; i < motionctl::MuckCards; ++i)
        if (form[at(motionctl::MuckPile, i)].visible) shown.push_back(i);
    return shown;
}

// A table window model with the frame's controls, own seat 5, every seat holding its cards face
// down, the hand's cards laid.
struct MotionRig
{
    // Every seat state starts at 0 and HandDealt at 1, so the first move lays all cards face down.
    // Seat 5 as the own seat decides whose cards are never moved.
    MotionRig()
    {
        addTableFrameControls(form);
        record.set(field::OwnSeat, "5");
        for (int k = 1; k <= 9; ++k)
            setState(k, "0");
        flags.HandDealt = 1;
    }
    void setState(int seat, const std::string& state)
    {
        record.set(field::seatField(field::SeatCardStates, seat), state);
    }
    void move() { TableMotion::move(record, form, flags); }
    Control& first(int position) { return form[at(controls::FirstCards, position)]; }
    Control& second(int position) { return form[at(controls::SecondCards, position)]; }
    bool foldShown(int position) { return form[at(motionctl::FoldLabels, position)].visible; }

    // The form starts empty; addTableFrameControls supplies the card, fold and muck controls that
    // the motion step reads and changes.
    WindowModel form{"Form1", "", {}};
    TableRecord record;
    MotionFlags flags;
};

TEST(TableMotionTest, AFoldGoesToTheMuckPileAndComesBackFaceDownNextHand)
{
    MotionRig rig;
    rig.move();
    EXPECT_TRUE(rig.first(3).visible);
    EXPECT_TRUE(shownMuckCards(rig.form).empty());

    rig.setState(4, "1"); // seat 4 is drawn at position 3
    rig.move();
    EXPECT_FALSE(rig.first(3).visible);
    EXPECT_FALSE(rig.second(3).visible);
    EXPECT_TRUE(rig.foldShown(3));
    // State 1 is a fold: both cards hide, the fold label shows and two muck cards appear, while
    // every other position is untouched.
    EXPECT_EQ(shownMuckCards(rig.form), (std::vector<int>{3, 12}));
    EXPECT_TRUE(rig.first(2).visible); // the other seats keep their cards

    // Pictures from the last hand are set here, so the next check proves that going back to state
    // 0 turns both cards face down again.
    rig.first(3).picture = rig.second(3).picture = "card/7"; // what the last hand left on them
    rig.setState(4, "0");
    rig.move();
    EXPECT_TRUE(rig.foldShown(3)); // only the table reset hides the fold label
    EXPECT_TRUE(shownMuckCards(rig.form).empty());
    EXPECT_TRUE(rig.first(3).visible);
    EXPECT_TRUE(rig.second(3).visible);
    EXPECT_EQ(rig.first(3).picture, "card/52");
    EXPECT_EQ(rig.second(3).picture, "card/52");
}

TEST(TableMotionTest, ShownCardsTurnFaceUpOnlyAfterTheRiver)
{
    struct Case
    {
        int stage;
        const char* first;
        const char* second;
    } cases[] = {{1, "card/52", "card/52"},
                 {2, "card/52", "card/52"},
                 {3, "card/52", "card/52"},
                 {4, "card/51", "card/45"}}; // ace of spades, king of diamonds
    // A seat in state 2 with shown cards ASKD keeps showing card backs until BoardStage reaches 4;
    // only then are the shown cards drawn face up.
    for (const auto& c : cases) {
        MotionRig rig;
        rig.move();
        // The cards are hidden first, so the test also checks that a showing seat makes both of
        // them visible again.
        rig.first(1).visible = rig.second(1).visible = false;
        rig.setState(2, "2"); // seat 2 is drawn at position 1
        rig.record.set(field::seatField(field::SeatShownCards, 2), "ASKD");
        rig.flags.BoardStage = c.stage;
        rig.move();
        EXPECT_EQ(rig.first(1).picture, c.first) << c.stage;
        EXPECT_EQ(rig.second(1).picture, c.second) << c.stage;
        EXPECT_TRUE(rig.first(1).visible) << c.stage;
        EXPECT_TRUE(rig.second(1).visible) << c.stage;
        EXPECT_TRUE(shownMuckCards(rig.form).empty()) << c.stage;
    }
}

TEST(TableMotionTest, OtherSeatsCardsGoHomeButTheOwnCardsAreNeverMovedOrTurnedToBacks)
{
    MotionRig rig;
    rig.first(0).place.left = 100; // moved away, e.g. by a deal animation
    rig.first(0).place.top = 200;
    rig.first(8).place.left = 300;
    const Twips ownPlace{7000, 7000, 1035, 1365};
    rig.first(4).place = ownPlace;
    rig.first(4).picture = "card/12"; // own hole cards, shown by a peek
    rig.second(4).picture = "card/13";
    rig.setState(5, "0");
    rig.setState(4 + 5, "2"); // seat 9, position 8
    rig.move();
    // Each other seat's first card returns to a fixed home place. Position 4, the own seat, keeps
    // its moved place and its peeked pictures even in state 0.
    EXPECT_EQ(rig.first(0).place.left, 11160);
    EXPECT_EQ(rig.first(0).place.top, 330);
    EXPECT_EQ(rig.first(8).place.left, 3345);
    EXPECT_EQ(rig.first(4).place, ownPlace);
    EXPECT_EQ(rig.first(4).picture, "card/12");
    EXPECT_EQ(rig.second(4).picture, "card/13");

    rig.setState(5, "2"); // the own seat shows its cards
    rig.record.set(field::seatField(field::SeatShownCards, 5), "2C3H");
    rig.flags.BoardStage = 4;
    rig.move();
    // Even when the own seat shows at the river, its cards stay where they are; only their
    // pictures follow the shown codes.
    EXPECT_EQ(rig.first(4).place, ownPlace);
    EXPECT_EQ(rig.first(4).picture, "card/0");
    EXPECT_EQ(rig.second(4).picture, "card/6");
    EXPECT_TRUE(rig.first(4).visible);
}

TEST(TableMotionTest, NothingMovesBeforeTheCardsAreLaidOrWhileHeldOrWithoutASeat)
{
    struct Case
    {
        const char* what;
        int dealt;
        int hold;
        std::string own;
    } cases[] = {{"hand not dealt", 0, 0, "5"},
                 {"motion held", 1, 1, "5"},
                 {"no seat", 1, 0, ""},
                 {"seat 0", 1, 0, "0"}};
    // Each case removes one precondition: the hand is not dealt, the motion hold is set, there is
    // no own seat, or the own seat is 0. The board is at stage 4 with a folding and a showing
    // seat, so any pass that ran would change the snapshot.
    for (const auto& c : cases) {
        MotionRig rig;
        rig.record.set(field::OwnSeat, c.own);
        rig.setState(4, "1");
        rig.setState(2, "2");
        rig.record.set(field::seatField(field::SeatShownCards, 2), "ASKD");
        rig.flags = {c.dealt, c.hold, false, 4};
        rig.first(0).place.left = 1;
        const auto before = drawn(rig.form);
        rig.move();
        EXPECT_TRUE(drawn(rig.form) == before) << c.what;
    }
}

// With SeatCardsHeld set, a folding seat keeps its cards visible and shows no fold label. The muck
// pile and the showing seat's pictures still change, and cards that the showdown hid stay hidden.
TEST(TableMotionTest, WhileTheShowdownHoldsTheSeatCardsOnlyPicturesAndTheMuckPileChange)
{
    MotionRig rig;
    rig.move();
    rig.flags.SeatCardsHeld = true;
    rig.flags.BoardStage = 4;
    rig.first(6).visible = rig.second(6).visible = false; // seat 7: the showdown hid its cards
    rig.setState(3, "1");                                 // seat 3, position 2, folds
    rig.setState(2, "2");                                 // seat 2, position 1, shows
    rig.record.set(field::seatField(field::SeatShownCards, 2), "ASKD");
    rig.move();
    EXPECT_TRUE(rig.first(2).visible);
    EXPECT_FALSE(rig.foldShown(2));
    EXPECT_EQ(shownMuckCards(rig.form), (std::vector<int>{2, 11}));
    EXPECT_EQ(rig.first(1).picture, "card/51");
    EXPECT_FALSE(rig.first(6).visible);
}

TEST(TableMotionTest, UnknownStatesAndCodesLeaveTheDrawingAsItIs)
{
    MotionRig rig;
    rig.flags.BoardStage = 4;
    rig.move();
    rig.first(1).picture = "card/20";
    rig.second(1).picture = "card/21";
    rig.first(7).visible = false;
    // An empty state, the unknown state 3, and a shown-cards text that is lower case and only one
    // card long must each leave the pictures and visibility as they were.
    rig.setState(3, "");                                              // position 2
    rig.setState(8, "3");                                             // position 7
    rig.setState(2, "2");                                             // position 1
    rig.record.set(field::seatField(field::SeatShownCards, 2), "as"); // lower case, and no second card
    rig.move();
    EXPECT_EQ(rig.first(1).picture, "card/20");
    EXPECT_EQ(rig.second(1).picture, "card/21");
    EXPECT_FALSE(rig.first(7).visible);
}

// Before any move, every fold label and muck card exists but is hidden. The muck cards are each
// 375 by 510 twips, show a card back, and lie within a 240 by 120 twip area.
TEST(TableMotionTest, FoldLabelsAndMuckPileStartHiddenAtTheirPlaces)
{
    MotionRig rig;
    for (int p = 0; p < 9; ++p) {
        const Control& fold = rig.form[at(motionctl::FoldLabels, p)];
        EXPECT_FALSE(fold.visible);
        EXPECT_EQ(fold.picture, "fold");
        EXPECT_EQ(fold.place.width, 780);
        EXPECT_EQ(fold.place.height, 510);
    }
    for (int i = 0; i < motionctl::MuckCards; ++i) {
        const Control& card = rig.form[at(motionctl::MuckPile, i)];
        EXPECT_FALSE(card.visible);
        EXPECT_EQ(card.picture, "card/52");
        EXPECT_GE(card.place.left, 5760);
        EXPECT_LE(card.place.left, 6000);
        EXPECT_GE(card.place.top, 1245);
        EXPECT_LE(card.place.top, 1365);
        EXPECT_EQ(card.place.width, 375);
        EXPECT_EQ(card.place.height, 510);
    }
}

// The window's step reads its flags from the window: the hand flow's HandDealt and the hold.
TEST(TableMotionTest, TheWindowsStepUsesTheWindowsFlags)
{
    // Through the window, the step reads HandDealt and MotionHold from the window state, so seat
    // 4's fold appears only once HandDealt is 1 and MotionHold is 0.
    test::WindowRig rig;
    rig.record().set(field::OwnSeat, "5");
    rig.record().set(field::seatField(field::SeatCardStates, 4), "1");
    rig.state().HandDealt = 0;
    rig.window.steps().motion.AmTableVisualMov();
    EXPECT_FALSE(rig.form()[at(motionctl::FoldLabels, 3)].visible);
    rig.state().HandDealt = 1;
    rig.state().MotionHold = 1;
    rig.window.steps().motion.AmTableVisualMov();
    EXPECT_FALSE(rig.form()[at(motionctl::FoldLabels, 3)].visible);
    rig.state().MotionHold = 0;
    rig.window.steps().motion.AmTableVisualMov();
    EXPECT_TRUE(rig.form()[at(motionctl::FoldLabels, 3)].visible);
    EXPECT_EQ(shownMuckCards(rig.form()), (std::vector<int>{3, 12}));
}

} // namespace
} // namespace vantor
