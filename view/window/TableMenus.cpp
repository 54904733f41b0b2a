/*
 * Builds the menus after "&Lobby" and the six toolbar pictures, then turns clicks on them into
 * actions. A toolbar index goes through toolbar(). Menu names go to the side windows, the browser,
 * the mute switch, the width arrows or panel hiding. addMenus and addToolbar are static and work
 * on any model; the other methods act on the context's form. click returns false for names it does
 * not own, so the window can hand them on.
 */
#include "view/window/TableMenus.h"

#include "protocol/Pages.h"
#include "table/TableControls.h"
#include "table/showdown/Showdown.h"
#include "view/Pictures.h"

namespace vantor {

namespace {

Control& addMenu(WindowModel& form, const char* name, const char* caption, const char* parent = "")
{
    Control& item = form.add(name, ControlKind::MenuItem, {}, caption);
    item.parent = parent;
    return item;
}

// Toolbar places by button: three at the left edge, three at the right, at tops 7230, 7830, 8430.
constexpr int ToolbarPlaces[6][2] = {{14595, 7230}, {15, 8430},    {15, 7230},
                                     {15, 7830},    {14595, 8430}, {14595, 7830}};

// Lefts of the five board cards when they are small (690 by 945) and when they are large (1035 by
// 1365).
constexpr int SmallBoardLefts[5] = {5835, 6585, 7320, 8070, 8805};
constexpr int LargeBoardLefts[5] = {4845, 5985, 7095, 8205, 9330};

bool isWebAddress(const std::string& address)
{
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

} // namespace

void TableMenus::addMenus(WindowModel& form)
{
    using namespace menuctl;
    // A model that already has the avatars menu is taken to hold the whole set, so nothing is
    // added twice.
    if (form.has(PlayerAvatars)) return;
    addMenu(form, PlayerAvatars, "&Player Avatars");
    addMenu(form, InviteFriend, "&Invite a friend");
    addMenu(form, TalkItem, "&Table Talk");
    // The history item may already exist from the showdown's controls.
    if (!form.has(Showdown::HistoryMenuItem)) addMenu(form, Showdown::HistoryMenuItem, "&Hand History");
    addMenu(form, Help, "&Help");
    addMenu(form, UserManual, "&User Manual", Help);
    addMenu(form, ContactSupport, "&Contact Support", Help);
    addMenu(form, MuteSounds, "&Mute the Player Sounds", Help).checkable = true;
    addMenu(form, Settings, "&Settings", Help);
    addMenu(form, About, "&About", Help);
}

void TableMenus::addToolbar(WindowModel& form)
{
    for (int i = 0; i < 6; ++i) {
        const std::string name = WindowModel::indexed(menuctl::Toolbar, i);
        if (form.has(name)) continue;
        form.add(name, ControlKind::Picture, {ToolbarPlaces[i][0], ToolbarPlaces[i][1], 570, 570}).picture =
            pictures::toolbarButton(i);
    }
}

std::string TableMenus::supportAddress() const
{
    // A set address wins. Otherwise the address is built from the room server's address and the
    // player manual page.
    if (!m_supportAddress.empty()) return m_supportAddress;
    return "http://" + m_context.link.login().RoomIp + std::string(page::PlayerManual);
}

void TableMenus::switchSounds()
{
    Control& item = m_context.form[menuctl::MuteSounds];
    // Toggles between 0 and 1; any nonzero value becomes 0.
    item.value = item.value ? 0 : 1;
    // TableSounds holds a reference to this flag, so the next sound already sees the change.
    m_context.state.SoundsMuted = item.value;
    m_context.form.touch();
}

void TableMenus::contactSupport()
{
    // Only web addresses go to the browser: a settings file must not make it open a local file or
    // start some other handler.
    const std::string address = supportAddress();
    // With no browser attached, or an address that is not a web address, nothing happens.
    if (m_browser && isWebAddress(address)) m_browser->open(address);
}

void TableMenus::switchBoardCardSize()
{
    WindowModel& form = m_context.form;
    // Any width other than 690 counts as large, and a click then makes the cards small. For
    // example, card 0 goes from 4845, 1035 by 1365 to 5835, 690 by 945.
    const bool large = form[controls::at(controls::BoardCards, 0)].place.width != 690;
    for (int i = 0; i < 5; ++i) {
        Control& card = form[controls::at(controls::BoardCards, i)];
        card.place.width = large ? 690 : 1035;
        card.place.height = large ? 945 : 1365;
        card.place.left = large ? SmallBoardLefts[i] : LargeBoardLefts[i];
    }
    form.touch();
}

void TableMenus::switchWidth(bool narrow)
{
    WindowModel& form = m_context.form;
    form[controls::NarrowArrow].visible = narrow;
    form[controls::WideArrow].visible = !narrow;
    form.place.width = narrow ? tablesize::Narrow : tablesize::Wide;
    form.touch();
}

void TableMenus::openUserManual()
{
    // The offsets place the help window 900 twips right of and 1500 below the table window's
    // corner.
    if (m_side) m_side->openUserManual(m_context.form.place.left + 900, m_context.form.place.top + 1500);
}

void TableMenus::hidePanels(bool talk, bool invite, bool notice)
{
    WindowModel& form = m_context.form;
    if (talk) form[controls::TalkPanel].visible = false;
    if (invite) form[controls::InvitePanel].visible = false;
    if (notice) form[controls::NoticePanel].visible = false;
    form.touch();
}

void TableMenus::toolbar(int button)
{
    switch (button) {
    case 0:
        if (m_side) m_side->openAvatars();
        break;
    case 1:
        openUserManual();
        break;
    case 2:
        // The invite button hides talk and notice. The menu item hides only talk.
        hidePanels(true, false, true);
        if (m_side) m_side->openInvite();
        break;
    case 3:
        switchBoardCardSize();
        break;
    case 4:
        // The dealer video hides all three panels first.
        hidePanels(true, true, true);
        m_video.openDealerVideo();
        break;
    case 5:
        hidePanels(false, true, true);
        m_talk.showPanel();
        break;
    // Indexes outside 0 to 5 are ignored.
    default:
        break;
    }
}

bool TableMenus::click(const std::string& control)
{
    using namespace menuctl;
    // Toolbar names are tried first; a match always counts as handled.
    for (int i = 0; i < 6; ++i) {
        if (control == WindowModel::indexed(Toolbar, i)) {
            toolbar(i);
            return true;
        }
    }
    if (control == PlayerAvatars) {
        if (m_side) m_side->openAvatars();
    } else if (control == InviteFriend) {
        hidePanels(true, false, false);
        if (m_side) m_side->openInvite();
    } else if (control == UserManual) {
        openUserManual();
    } else if (control == ContactSupport) {
        contactSupport();
    } else if (control == MuteSounds) {
        switchSounds();
    } else if (control == Settings) {
        if (m_side) m_side->openPersonalSettings();
    } else if (control == About) {
        if (m_side) m_side->openAbout();
    } else if (control == controls::WideArrow) {
        switchWidth(true);
    } else if (control == controls::NarrowArrow) {
        switchWidth(false);
    } else if (control == controls::NoticePanel) {
        hidePanels(false, false, true);
    } else {
        return false;
    }
    return true;
}

} // namespace vantor
