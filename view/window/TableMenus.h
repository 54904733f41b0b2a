#pragma once

#include "platform/DesktopBrowser.h"
#include "platform/WindowModel.h"
#include "table/talk/TableTalk.h"
#include "table/tick/TableContext.h"
#include "view/LiveVideo.h"
#include "view/window/TableSideWindows.h"

#include <string>

namespace vantor {

// The table window's menus and toolbar by name. Top-level menus without items ("&Player Avatars",
// "&Invite a friend", "&Table Talk", "&Hand History") act when chosen.
namespace menuctl {
constexpr const char* PlayerAvatars = "MenuPlayerAvatars";
constexpr const char* InviteFriend = "MenuInviteFriend";
constexpr const char* TalkItem = ::vantor::TableTalk::TalkMenuItem;
constexpr const char* Help = "MenuHelp";
constexpr const char* UserManual = "MenuUserManual";
constexpr const char* ContactSupport = "MenuContactSupport";
constexpr const char* MuteSounds = "MenuMuteSounds";
constexpr const char* Settings = "MenuSettings";
constexpr const char* About = "MenuAbout";
// Toolbar(0) to Toolbar(5): 0 avatars (right, top), 1 help (left, bottom), 2 invite (left, top),
// 3 board card size (left, middle), 4 dealer video (right, bottom), 5 table talk (right, middle).
constexpr const char* Toolbar = "Toolbar";
} // namespace menuctl

// The table window's navigation: the menu bar after "&Lobby" (whose "&Quit Game" and the "&Hand
// History" item the window handles itself), the six toolbar buttons, the "&Mute the Player
// Sounds" check mark (which sets `SoundsMuted`), "&Contact Support" (the desktop's browser on the
// support address: the set one, else the room server's help page), the narrow/wide arrows, the
// board card size switch and the notice panel (a click hides it). Windows that live outside the
// table window open through TableSideWindows; without them those items do nothing visible.
class TableMenus
{
public:
    TableMenus(TableContext& context, TableTalk& talk, LiveVideo& video)
        : m_context(context), m_talk(talk), m_video(video)
    {}

    // The menus from "&Player Avatars" on (after "&Lobby"), the toolbar buttons.
    static void addMenus(WindowModel& form);
    static void addToolbar(WindowModel& form);

    void attachSideWindows(TableSideWindows* windows) { m_side = windows; }
    void attachBrowser(DesktopBrowser* browser) { m_browser = browser; }
    // The support web site; empty means the room server's help page.
    void setSupportAddress(std::string address) { m_supportAddress = std::move(address); }
    // The address "&Contact Support" opens now.
    std::string supportAddress() const;

    void switchSounds();
    void contactSupport();
    void switchBoardCardSize();
    // A click on the left-pointing arrow (true) narrows the window, on the right-pointing one widens it.
    void switchWidth(bool narrow);
    void openUserManual();
    void toolbar(int button);

    // True when control was one of the navigation's and was handled.
    bool click(const std::string& control);

private:
    void hidePanels(bool talk, bool invite, bool notice);

    TableContext& m_context;
    TableTalk& m_talk;
    LiveVideo& m_video;
    TableSideWindows* m_side = nullptr;
    DesktopBrowser* m_browser = nullptr;
    std::string m_supportAddress;
};

} // namespace vantor
