/*
 * Creates every lobby control on a window model, in the order in which they are drawn. Three local
 * helpers attach a control to a parent panel by name, give a panel its back colour, or make a bold
 * button with a chosen enabled state. The main panel and room buttons come first. Next come the
 * panel area, where the background picture and the table list, key and login panels all share one
 * rectangle so the visible one covers the rest, and the seated players panel. The player card,
 * side buttons, status labels and bottom tabs follow. Most buttons and tabs start disabled until
 * the lobby window enables them.
 */
#include "lobby/LobbyControls.h"

#include "view/StatusBoardText.h"

namespace vantor {

namespace {

constexpr std::uint32_t PanelColour = 0x14202E;
constexpr std::uint32_t Gold = 0xF2C14E;

// The child is still added to the form's flat list; only the parent name ties it to its panel.
Control& addChild(WindowModel& form, const std::string& name, ControlKind kind, Twips place,
                  const std::string& parent, const std::string& text = {})
{
    Control& control = form.add(name, kind, place, text);
    control.parent = parent;
    return control;
}

Control& addPanel(WindowModel& form, const char* name, Twips place, std::uint32_t colour)
{
    Control& panel = form.add(name, ControlKind::Panel, place);
    panel.backColor = colour;
    return panel;
}

// Every button made here is bold; callers pass false for buttons that must wait for a login or a
// room entry.
Control& addButton(WindowModel& form, const char* name, Twips place, const char* text, bool enabled = true)
{
    Control& button = form.add(name, ControlKind::Button, place, text);
    button.enabled = enabled;
    button.bold = true;
    return button;
}

} // namespace

void addLobbyControls(WindowModel& form)
{
    using namespace lobbyctl;
    // Added first, so it lies under everything else; it spans the full width and the load height.
    form.add(Browser, ControlKind::Browser, {0, 0, lobbysize::Width, lobbysize::LoadHeight});

    // The main panel with the player line, the id line and the room buttons.
    addPanel(form, MainPanel, {1920, 480, 11640, 8280}, 0x0B0F14);
    Control& player = form.add(PlayerLine, ControlKind::Label, {2160, 600, 5400, 540});
    player.foreColor = 0xFFFFFF;
    player.backColor = 0x000000;
    player.fontPoints = 18;
    player.bold = true;
    form.add(IdLine, ControlKind::Label, {2160, 1170, 4200, 300}).foreColor = 0xC8D2DC;
    // These stay disabled until the lobby window enables them: Add Room on a password match, Leave
    // Room on room entry, and Take Seat on a row click.
    addButton(form, LeaveRoom, {7800, 720, 1800, 480}, "Leave Room", false);
    addButton(form, AddRoom, {9720, 720, 1800, 480}, "Add Room", false);
    addButton(form, TakeSeat, {11640, 720, 1800, 480}, "Take Seat", false);

    // The panel area: the background picture, then the three panels, the login panel on top.
    const Twips area{2160, 1560, 11160, 6960};
    Control& background = form.add(PanelBackground, ControlKind::Picture, area);
    background.backColor = PanelColour;

    Control& list = addPanel(form, TableListPanel, area, 0xFFFFFF);
    // The table list starts hidden; a background click or showTableListPanel reveals it.
    list.visible = false;
    // The header names the columns in the rows' own 13-point fixed-pitch font, so each name
    // stands over its column whatever the font's width.
    Control& header = addChild(form, ListHeader, ControlKind::Label, {120, 120, 10920, 420}, TableListPanel,
                               boardtext::headerText());
    header.fixedPitch = true;
    header.bold = true;
    header.fontPoints = 13;
    header.foreColor = 0xF2F0E6;
    header.backColor = 0x262B3A;
    // Twelve rows of 330 twips starting at 600: row 0 spans 600 to 930 and row 11 spans 4230 to
    // 4560. Even rows are white and odd rows grey, the same rule the lobby window uses to restore
    // colours after a selection.
    for (int i = 0; i < 12; ++i) {
        Control& row = addChild(form, lobbyctl::row(i), ControlKind::Label, {120, 600 + 330 * i, 10920, 330},
                                TableListPanel);
        row.fixedPitch = true;
        row.bold = true;
        row.fontPoints = 13;
        row.foreColor = 0x000000;
        row.backColor = i % 2 == 0 ? lobbysize::White : lobbysize::Grey;
    }

    addPanel(form, KeyPanel, area, PanelColour);
    Control& heading =
        addChild(form, SelectHeading, ControlKind::Label, {480, 360, 6000, 480}, KeyPanel, "SELECT A ROOM");
    heading.foreColor = Gold;
    heading.fontPoints = 16;
    heading.bold = true;
    // A value of -1 means no room key is selected; Rename and Enter stay disabled until an item is
    // clicked.
    addChild(form, KeyList, ControlKind::ListBox, {480, 960, 6600, 4800}, KeyPanel).value = -1;
    Control& rename =
        addChild(form, RenameRoom, ControlKind::Button, {7440, 960, 2640, 480}, KeyPanel, "Rename Room");
    rename.enabled = false;
    Control& enter =
        addChild(form, EnterRoom, ControlKind::Button, {7440, 1560, 2640, 480}, KeyPanel, "Enter Room");
    enter.enabled = false;
    enter.bold = true;

    // Added last of the three panels, so it is drawn on top; it hides once the typed password
    // matches.
    addPanel(form, LoginPanel, area, PanelColour);
    Control& login = addChild(form, LoginHeading, ControlKind::Label, {2280, 1920, 6600, 480}, LoginPanel,
                              "ENTER YOUR PASSWORD");
    login.foreColor = Gold;
    login.fontPoints = 16;
    login.bold = true;
    Control& box = addChild(form, PasswordBox, ControlKind::TextBox, {2280, 2520, 4800, 420}, LoginPanel);
    // Masks the typed characters; the lobby window compares the text on each change.
    box.password = true;
    addChild(form, ForgotPassword, ControlKind::Label, {2280, 3060, 8640, 300}, LoginPanel,
             "Forgot Your Password")
        .foreColor = 0x8FC1FF;

    // The seated players of one table, over the right of the table list.
    Control& seated = addPanel(form, SeatedPanel, {10200, 1680, 3000, 4560}, 0x24364A);
    // Hidden until a table row is double-clicked; Close or a new row selection hides it again.
    seated.visible = false;
    addChild(form, SeatedRowNumber, ControlKind::Label, {120, 120, 2760, 300}, SeatedPanel, "1").foreColor =
        0xFFFFFF;
    addChild(form, SeatedList, ControlKind::ListBox, {120, 480, 2760, 3360}, SeatedPanel);
    addChild(form, SeatedClose, ControlKind::Button, {120, 3960, 2760, 420}, SeatedPanel, "Close");

    // The player card on the left.
    Control& caption = form.add(PlayerCaption, ControlKind::Label, {240, 480, 1440, 300}, "Player");
    caption.foreColor = Gold;
    caption.bold = true;
    Control& picture = form.add(PlayerPicture, ControlKind::Picture, {240, 840, 1440, 1800});
    picture.backColor = 0x24364A;
    // A stock picture that load replaces with the HomeAvatar file when that file exists.
    picture.picture = "toolbar/0";
    form.add(PlayerCardName, ControlKind::Label, {240, 2700, 1440, 300}).foreColor = 0xFFFFFF;

    // The side buttons.
    addButton(form, AvatarButton, {240, 3300, 1440, 420}, "Avatar");
    addButton(form, HelpButton, {240, 3840, 1440, 420}, "Help");
    // Settings is enabled only after a password match with a single key, or after a room entry.
    addButton(form, SettingsButton, {240, 4380, 1440, 420}, "Settings", false);
    addButton(form, ExitButton, {240, 4920, 1440, 420}, "Exit");

    // The status line and the tabs at the bottom.
    Control& balance = form.add(Balance, ControlKind::Label, {10200, 8880, 3360, 540}, "$");
    balance.fontPoints = 18;
    balance.bold = true;
    balance.foreColor = Gold;
    Control& points = form.add(Points, ControlKind::Label, {7800, 8940, 2280, 300}, "Pts ");
    // Points and time start hidden; showBoard updates their text.
    points.visible = false;
    points.foreColor = 0xFFFFFF;
    Control& time = form.add(RoomTime, ControlKind::Label, {7800, 9300, 2280, 300});
    time.visible = false;
    time.foreColor = 0xFFFFFF;
    Control& lockBox = form.add(LockBoxTab, ControlKind::Picture, {1920, 8880, 2640, 660});
    lockBox.picture = "tab/lockbox";
    // Both tabs start disabled; setTabsEnabled turns them on, and room entry shows them only for
    // certain room codes.
    lockBox.enabled = false;
    Control& league = form.add(LeagueTab, ControlKind::Picture, {4680, 8880, 2640, 660});
    league.picture = "tab/league";
    league.enabled = false;
    // The lobby and club tabs are created hidden.
    form.add(LobbyTab, ControlKind::Picture, {0, 9600, 2640, 660}).visible = false;
    form.add(ClubTab, ControlKind::Picture, {2760, 9600, 2640, 660}).visible = false;
}

} // namespace vantor
