#include "view/window/TableFrame.h"

#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/cards/CardDisplay.h"
#include "table/chips/ChipView.h"
#include "table/showdown/Showdown.h"
#include "table/showdown/ShowdownControls.h"
#include "view/SeatDisplay.h"
#include "view/StatusBoards.h"
#include "view/TableMotion.h"

namespace vantor {

namespace {

// Places by display position (left, top in twips).
constexpr int FirstCardPlaces[9][2] = {{11160, 330},  {12555, 2160}, {12735, 4620},
                                       {11385, 7140}, {7620, 6600},  {3540, 7170},
                                       {2115, 4695},  {2265, 2325},  {3345, 300}};
constexpr int SecondCardPlaces[9][2] = {{11565, 330},  {12960, 2160}, {13140, 4620},
                                        {11790, 7140}, {8685, 6600},  {3150, 7170},
                                        {1725, 4695},  {1875, 2325},  {3750, 300}};
constexpr int PlatePlaces[9][2] = {{12630, 1560}, {14040, 3390}, {14175, 5835}, {12885, 8385}, {7230, 7125},
                                   {2250, 8385},  {840, 5910},   {990, 3540},   {2385, 1530}};

// The peek count of a seat lies beside its plate, on the side away from the name; at the own seat,
// where the face and the cards flank the plate, under it.
constexpr unsigned PeekText = 0xC8D2DC;
constexpr unsigned MonitorBacking = 0x14202E;
Twips peekLabelPlace(int position)
{
    const int left = PlatePlaces[position][0], top = PlatePlaces[position][1];
    if (position < 4) return {left + 255, top, 375, 300};
    if (position == 4) return {left, top + 330, 375, 300};
    return {left - 420, top, 375, 300};
}

Control& addPanel(WindowModel& form, const char* name, Twips place)
{
    Control& panel = form.add(name, ControlKind::Panel, place);
    panel.visible = false;
    return panel;
}

Control& addHidden(WindowModel& form, const std::string& name, ControlKind kind, Twips place,
                   const std::string& parent = {})
{
    Control& control = form.add(name, kind, place);
    control.visible = false;
    control.parent = parent;
    return control;
}

} // namespace

void addTableFrameControls(WindowModel& form)
{
    using namespace controls;
    // The hand flow's and betting's controls first: the table picture lies under everything.
    addHandFlowControls(form);
    form.add(LobbyMenu, ControlKind::MenuItem, {}, "&Lobby");
    form.add(QuitGameItem, ControlKind::MenuItem, {}, "&Quit Game").parent = LobbyMenu;

    for (int p = 0; p < 9; ++p) {
        const bool own = p == 4;
        const int w = own ? 1035 : 375, h = own ? 1365 : 510;
        form.add(at(FirstCards, p), ControlKind::Picture,
                 {FirstCardPlaces[p][0], FirstCardPlaces[p][1], w, h})
            .picture = "card/52";
        form.add(at(SecondCards, p), ControlKind::Picture,
                 {SecondCardPlaces[p][0], SecondCardPlaces[p][1], w, h})
            .picture = "card/52";
        form.add(at(SeatPlates, p), ControlKind::Picture, {PlatePlaces[p][0], PlatePlaces[p][1], 225, 300});
        Control& peeks = form.add(at(PeekLabels, p), ControlKind::Label, peekLabelPlace(p), "0");
        peeks.foreColor = PeekText;
        peeks.fontPoints = 8;
    }
    for (int i = 0; i < 9; ++i)
        addHidden(form, at(PlatePictures, i), ControlKind::Picture, {0, 0, 225, 300}).picture =
            "plate/" + std::to_string(i + 1);
    // The seats' names, stacks, faces and disks; the seat cards' fold labels and muck pile.
    SeatDisplay::addControls(form);
    TableMotion::addControls(form);
    for (int i = 0; i < 5; ++i)
        addHidden(form, at(BoardCards, i), ControlKind::Picture, {4845 + 1140 * i, 3600, 1035, 1365})
            .picture = "card/52";

    addHidden(form, LimitWarningMinimum, ControlKind::Picture, {9900, 10140, 2400, 420}).picture =
        "warning/minimum";
    addHidden(form, LimitWarningMaximum, ControlKind::Picture, {9900, 10140, 2400, 420}).picture =
        "warning/limit";
    // The dealer status lies under the board and the exit notice, above the own disk; its
    // progress stripe lies over its bottom edge.
    addHidden(form, DealerStatus, ControlKind::Picture, {5400, 5295, 4200, 480});
    // PLEASE WAIT TO BE SEATED, ANTE IN, BEGIN NEW HAND, HAND HAS ENDED
    const char* statusWords[] = {"status/0", "status/1", "status/2", "status/3"};
    for (int i = 0; i < 4; ++i)
        addHidden(form, at(DealerStatusPictures, i), ControlKind::Picture, {0, 0, 4200, 480}).picture =
            statusWords[i];
    addHidden(form, ProgressImage, ControlKind::Picture, {5400, 5655, 4200, 120}).picture = "progress/1";
    addHidden(form, SitOutBadge, ControlKind::Picture, {13950, 9600, 900, 420}).picture = "badge/sitout";
    addHidden(form, SitOutCount, ControlKind::Label, {14880, 9660, 500, 300});
    addHidden(form, LiveDealerMarker, ControlKind::Shape, {15720, 7980, 180, 180}).backColor = 0x00C000;

    addPanel(form, TalkPanel, {5550, -30, 4500, 2700});
    addHidden(form, TalkList, ControlKind::ListBox, {60, 60, 4380, 1800}, TalkPanel).visible = true;
    Control& canned =
        addHidden(form, CannedComments, ControlKind::ComboBox, {60, 1920, 4380, 300}, TalkPanel);
    canned.visible = true;
    canned.text = "Select A Comment to Send";
    Control& input = addHidden(form, TalkInput, ControlKind::TextBox, {60, 2280, 3500, 300}, TalkPanel);
    input.visible = true;
    Control& send = addHidden(form, TalkSend, ControlKind::Button, {3600, 2280, 840, 300}, TalkPanel);
    send.visible = true;
    send.text = "Send";
    addHidden(form, TalkMarker, ControlKind::Shape, {9300, 2820, 240, 240}).backColor = 0xFFFF00;
    addPanel(form, InvitePanel, {4260, -30, 4800, 2700});

    // The table monitor: its heading, the column header and twelve rows of 66 characters in an
    // 8-point fixed-pitch font, which fit the rows' width (a bold character is about 99 twips wide).
    addPanel(form, TableMonitor, {4185, -30, 6840, 3600}).backColor = MonitorBacking;
    addHidden(form, MonitorHeading, ControlKind::Picture, {60, 30, 6720, 540}, TableMonitor).picture =
        "board/monitor";
    form[MonitorHeading].visible = true;
    addHidden(form, MonitorHeader, ControlKind::Picture, {60, 585, 6540, 225}, TableMonitor).picture =
        "board/header";
    form[MonitorHeader].visible = true;
    for (int row = 1; row <= 12; ++row) {
        Control& label =
            form.add(at(MonitorRows, row), ControlKind::Label, {60, 840 + 225 * (row - 1), 6720, 225});
        label.parent = TableMonitor;
        label.fixedPitch = true;
        label.bold = true;
        label.fontPoints = 8;
        label.foreColor = 0x000000;
        label.backColor = row % 2 == 0 ? 0xFFFFFF : 0xE0E0E0;
    }
    addPanel(form, SeatedPanel, {10900, 600, 2400, 3000});
    addHidden(form, SeatedHeading, ControlKind::Label, {60, 60, 2280, 300}, SeatedPanel).visible = true;
    addHidden(form, SeatedList, ControlKind::ListBox, {60, 420, 2280, 2520}, SeatedPanel).visible = true;

    // The evaluation panel; its rows, countdown and bottom picture come with the showdown's
    // controls, the bottom picture last so that it covers the rows below the winners.
    addPanel(form, EvaluationPanel, {4200, 0, 6600, 1890});
    // The leave plate of the showdown (a click leaves the table), beside the exit notice.
    addPanel(form, CountdownPanel, showdown::LeavePlatePlace).picture = "button/leave";
    // The winners list after a showdown takes the evaluation panel's place at the top of the table,
    // clear of the seats beside it.
    addPanel(form, WinnersPanel, {4260, 0, 6480, 2400});
    addPanel(form, NoticePanel, {4290, 0, 6000, 1800}).picture = "notice";

    Control& felt = form.add(FeltwiseLabel, ControlKind::Label, {15945, 9900, 2400, 300}, "Feltwise Kit");
    felt.visible = false;
    addHidden(form, Browser, ControlKind::Browser, {15420, 0, 3990, 7800});
    form.add(WideArrow, ControlKind::Picture, {14550, 135, 555, 570}).picture = "arrow/left";
    addHidden(form, NarrowArrow, ControlKind::Picture, {14550, 135, 555, 570}).picture = "arrow/right";

    // The ante and blinds board of the information panel.
    addStatusBoardControls(form);

    // Board visibility, chip stacks and the showdown.
    CardDisplay::addControls(form);
    ChipView::addControls(form);
    Showdown::addControls(form);
}

} // namespace vantor
