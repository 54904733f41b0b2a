#include "table/betting/BettingControls.h"

#include "table/betting/ActionKeys.h"

#include "table/SeatPlaces.h"

#include <tuple>

namespace vantor {

namespace {

Control& addMissing(WindowModel& form, const std::string& name, ControlKind kind, Twips place, bool visible,
                    const std::string& text = {})
{
    if (form.has(name)) return form[name];
    Control& control = form.add(name, kind, place, text);
    control.visible = visible;
    return control;
}

// Places by display position (left, top in twips), the same ring as the seat plates.
constexpr int SeatPlaces[9][2] = {{12630, 1560}, {14040, 3390}, {14175, 5835}, {12885, 8385}, {7230, 7125},
                                  {2250, 8385},  {840, 5910},   {990, 3540},   {2385, 1530}};

// A seat's last bet lies under its plate; the own bet lies between the own cards and the pot.
Twips betLabelPlace(int position)
{
    if (position == 4) return {7620, 6330, 1200, 240};
    return {SeatPlaces[position][0] - 420, SeatPlaces[position][1] + 360, 1200, 240};
}

// The acted marker lies on the far side of the plate from the name (beyond the peek count on the
// right-hand seats), and under the own plate's peek count at the own seat.
Twips actionMarkerPlace(int position)
{
    const int left = SeatPlaces[position][0], top = SeatPlaces[position][1];
    if (position < 4) return {left + 660, top, 240, 240};
    if (position == 4) return {left, top + 660, 240, 240};
    return {left - 690, top, 240, 240};
}

} // namespace

void addHandFlowControls(WindowModel& form)
{
    using namespace handctl;
    // The table picture first, so that everything else lies on it.
    addMissing(form, TablePicture, ControlKind::Picture, {600, 600, 13800, 8400}, true).picture =
        tablePictureKey(0);
    addMissing(form, StatusLine, ControlKind::Label, {120, 10200, 3600, 300}, true, "Ready");
    // The bet clock sits right of the own name, clear of the next seat's stack and name.
    addMissing(form, CountdownBox, ControlKind::Picture, {9720, 8070, 720, 600}, false);
    Control& countdown = addMissing(form, Countdown, ControlKind::Label, {9780, 8130, 600, 480}, false, "25");
    countdown.fontPoints = 16;
    countdown.backColor = Black;
    countdown.foreColor = 0xFFFFFF;
    countdown.bold = true;
    addMissing(form, ClockLight, ControlKind::Shape, {10500, 8280, 180, 180}, false).backColor = Green;
    addMissing(form, TurnPointer, ControlKind::Picture, {4080, 9600, 420, 420}, false).picture = "pointer";
    Control& bar = addMissing(form, ElapsedBar, ControlKind::ProgressBar, {4560, 9420, 5040, 120}, false);
    bar.minimum = 0;
    bar.maximum = 19;
    // The time-bank and sit-out buttons stand in a column right of the amount entry, below the
    // seats.
    Control& timeBank =
        addMissing(form, TimeBankButton, ControlKind::Picture, {12690, 9120, 1200, 420}, true);
    timeBank.picture = "button/timebank";
    timeBank.enabled = false;
    // Under the sit-out button, what is left of the time bank.
    Control& left = addMissing(form, TimeBankLeft, ControlKind::Label, {12690, 10080, 1500, 240}, true,
                               "Time bank: 20 s");
    left.fontPoints = 8;

    // The turn's buttons in a row under the caption; Quit Table, which the player may use at any
    // moment he sits at the table, stands apart from them at the left end under the table (in the
    // narrow view too), so that a hurried click in the turn never leaves the table.
    for (int i = 0; i < 6; ++i) {
        const Twips place =
            i == QuitTable ? Twips{600, 9600, 780, 420} : Twips{4560 + 840 * i, 9600, 780, 420};
        Control& button = addMissing(form, at(ActionButtons, i), ControlKind::Picture, place, false);
        button.picture = "action/" + std::to_string(i);
        button.toolTip = actionkeys::toolTip(i);
    }
    Control& raise = addMissing(form, RaiseField, ControlKind::TextBox, {9720, 9120, 900, 300}, true, "0");
    (void)raise;
    addMissing(form, BetAmount, ControlKind::TextBox, {9720, 9660, 900, 300}, true, "0");
    addMissing(form, RaiseTotal, ControlKind::Label, {8760, 9120, 900, 300}, false, "0");
    addMissing(form, CallLabel, ControlKind::Label, {10680, 9660, 900, 300}, false, "0");
    addMissing(form, ActionCaption, ControlKind::Label, {4560, 9120, 4080, 300}, true, "Bet 0 Chips");
    Control& slider = addMissing(form, AmountSlider, ControlKind::Slider, {4560, 10080, 5040, 300}, true);
    slider.minimum = 0;
    slider.maximum = 100;
    Control& presets = addMissing(form, Presets, ControlKind::ComboBox, {10680, 9120, 900, 300}, true);
    presets.items = {"2", "5", "10", "15", "20", "25", "50", "75", "100"};
    addMissing(form, at(WagerLimits, 0), ControlKind::Label, {15945, 8760, 2400, 300}, true, "Min: ");
    addMissing(form, at(WagerLimits, 1), ControlKind::Label, {15945, 9060, 2400, 300}, true, "Max: ");
    addMissing(form, SitOutButton, ControlKind::Picture, {12690, 9600, 1200, 420}, true).picture =
        "button/sitout";
    // The pre-selection boxes, each with its caption beside it.
    addMissing(form, PreFoldBox, ControlKind::Picture, {11700, 9120, 300, 300}, true).picture = "preselect/0";
    addMissing(form, PreCheckBox, ControlKind::Picture, {11700, 9480, 300, 300}, true).picture =
        "preselect/0";
    for (const auto& [name, caption, top] :
         {std::tuple{PreFoldCaption, "Fold", 9150}, std::tuple{PreCheckCaption, "Check", 9510}}) {
        Control& label = addMissing(form, name, ControlKind::Label, {12030, top, 630, 270}, true, caption);
        label.fontPoints = 8;
        label.bold = true;
    }
    addMissing(form, at(PreSelectPictures, 0), ControlKind::Picture, {0, 0, 300, 300}, false).picture =
        "preselect/0";
    addMissing(form, at(PreSelectPictures, 1), ControlKind::Picture, {0, 0, 300, 300}, false).picture =
        "preselect/1";
    addMissing(form, ChipViewLabel, ControlKind::Label, {12900, 10200, 700, 300}, true, "Bet");
    addMissing(form, ChipViewImage, ControlKind::Picture, {12420, 10200, 420, 300}, true).picture =
        "chipview";
    for (int i = 0; i < 2; ++i)
        addMissing(form, at(FaceUpCards, i), ControlKind::Picture, {7620 + 1065 * i, 5160, 1035, 1365}, false)
            .picture = CardBack;

    addMissing(form, PotLabel, ControlKind::Label, {6600, 2880, 1800, 300}, true, "$ 0");
    for (int i = 0; i < 9; ++i)
        addMissing(form, at(PotCounter, i), ControlKind::Picture, {5880 + 240 * i, 2520, 225, 330}, true)
            .picture = digitPictureKey(0);
    for (int d = 0; d < 10; ++d)
        addMissing(form, at(DigitPictures, d), ControlKind::Picture, {0, 0, 225, 330}, false).picture =
            digitPictureKey(d);

    for (int v = 0; v < 10; ++v)
        addMissing(form, at(TableVariants, v), ControlKind::Picture, {0, 0, 13800, 8400}, false).picture =
            tablePictureKey(v);
    for (int p = 0; p < 9; ++p) {
        const int left = SeatPlaces[p][0], top = SeatPlaces[p][1];
        // The frame of the seat to act lies around its face.
        addMissing(form, at(HighlightFrames, p), ControlKind::Shape,
                   {seatctl::FacePlaces[p][0] - 75, seatctl::FacePlaces[p][1] - 75, seatctl::FaceWidth + 150,
                    seatctl::FaceHeight + 150},
                   false)
            .foreColor = Yellow;
        addMissing(form, at(BetLabels, p), ControlKind::Label, betLabelPlace(p), true, "Bet : 0");
        addMissing(form, at(StackLabels, p), ControlKind::Label, {left - 420, top + 600, 1200, 240}, true,
                   "0");
        addMissing(form, at(ActionMarkers, p), ControlKind::Picture, actionMarkerPlace(p), false).picture =
            "acted";
    }
    for (int i = 0; i < 3; ++i)
        addMissing(form, at(StreetMarkers, i), ControlKind::Picture, {6240 + 90 * i, 1260 + 30 * i, 375, 510},
                   false)
            .picture = CardBack;
}

} // namespace vantor
