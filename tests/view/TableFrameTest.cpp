#include "support/PushUrl.h"
#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/showdown/ShowdownControls.h"
#include "table/showdown/ShowdownSequence.h"
#include "view/SeatDisplayControls.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vantor {
namespace {

using test::WindowRig;

bool overlap(const Twips& a, const Twips& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Every pair of the named controls whose places overlap, one line each.
std::string overlaps(const WindowModel& form, const std::vector<std::string>& names)
{
    std::ostringstream found;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const Twips& a = form[names[i]].place;
            const Twips& b = form[names[j]].place;
            if (overlap(a, b))
                found << names[i] << " {" << a.left << "," << a.top << "," << a.width << "," << a.height
                      << "} overlaps " << names[j] << " {" << b.left << "," << b.top << "," << b.width << ","
                      << b.height << "}\n";
        }
    return found.str();
}

// What each display position shows of its seat: face, name, stack, plate, peek count, last bet,
// the two cards, the dealer or blind disk and the acted marker.
std::vector<std::string> seatElements()
{
    std::vector<std::string> names;
    for (int p = 0; p < 9; ++p)
        for (const char* name :
             {seatctl::FaceFrames, seatctl::NameLabels, seatctl::StackLabels, controls::SeatPlates,
              controls::PeekLabels, handctl::BetLabels, controls::FirstCards, controls::SecondCards,
              seatctl::BlindDisks, handctl::ActionMarkers})
            names.push_back(WindowModel::indexed(name, p));
    return names;
}

// The player's own controls under the table: the bet clock, the action buttons and the amount
// entry, the sit-out and time-bank buttons, the pre-selections, the limits and the chip view.
std::vector<std::string> ownControls()
{
    using namespace handctl;
    std::vector<std::string> names = {CountdownBox,
                                      ClockLight,
                                      TurnPointer,
                                      ElapsedBar,
                                      TimeBankButton,
                                      RaiseField,
                                      BetAmount,
                                      RaiseTotal,
                                      CallLabel,
                                      ActionCaption,
                                      AmountSlider,
                                      Presets,
                                      SitOutButton,
                                      PreFoldBox,
                                      PreCheckBox,
                                      ChipViewLabel,
                                      ChipViewImage,
                                      StatusLine,
                                      controls::SitOutBadge,
                                      controls::SitOutCount,
                                      controls::LimitWarningMinimum,
                                      at(WagerLimits, 0),
                                      at(WagerLimits, 1)};
    for (int i = 0; i < 6; ++i)
        names.push_back(at(ActionButtons, i));
    return names;
}

TEST(TableFrameTest, NoTwoSeatElementsOverlap)
{
    WindowRig rig;
    EXPECT_EQ(overlaps(rig.form(), seatElements()), "");
}

TEST(TableFrameTest, TheOwnControlsOverlapNeitherEachOtherNorASeat)
{
    WindowRig rig;
    std::vector<std::string> names = ownControls();
    const std::vector<std::string> seats = seatElements();
    names.insert(names.end(), seats.begin(), seats.end());
    EXPECT_EQ(overlaps(rig.form(), names), "");
}

// The middle of the table: the board, the pot, the dealer's status, and the showdown's progress
// board, exit notice and leave plate, none of them over another or over a seat.
TEST(TableFrameTest, TheMiddleOfTheTableKeepsClearOfTheBoardAndTheSeats)
{
    WindowRig rig;
    std::vector<std::string> names = {handctl::PotLabel, controls::DealerStatus, showdown::ProgressBoard,
                                      showdown::ExitNotice, controls::CountdownPanel};
    for (int i = 0; i < 5; ++i)
        names.push_back(controls::at(controls::BoardCards, i));
    for (int i = 0; i < 9; ++i)
        names.push_back(handctl::at(handctl::PotCounter, i));
    const std::vector<std::string> seats = seatElements();
    names.insert(names.end(), seats.begin(), seats.end());
    EXPECT_EQ(overlaps(rig.form(), names), "");
}

bool inside(const Twips& inner, const Twips& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// What is laid over another picture stays within it, and a panel's controls within the panel.
TEST(TableFrameTest, OverlaysAndPanelControlsStayWithinTheirGround)
{
    WindowRig rig;
    const WindowModel& form = rig.form();
    EXPECT_TRUE(inside(form[controls::ProgressImage].place, form[controls::DealerStatus].place));
    for (int light = 1; light <= 4; ++light)
        EXPECT_TRUE(inside(form[showdown::progressLight(light)].place, form[showdown::ProgressBoard].place))
            << light;
    for (const Control& control : form.controls()) {
        if (control.parent.empty() || !form.has(control.parent) || control.kind == ControlKind::MenuItem)
            continue;
        Twips panel = form[control.parent].place;
        // The evaluation panel grows with the winners; its rows fit it at nine winners.
        if (control.parent == showdown::EvaluationPanel)
            panel.height = ShowdownSequence::panelHeight(ShowdownSequence::PanelRows);
        EXPECT_TRUE(inside(control.place, {0, 0, panel.width, panel.height}))
            << control.name << " lies outside " << control.parent;
    }
}

} // namespace
} // namespace vantor
