/*
 * Drives the table window's menu bar and toolbar through a WindowRig and checks what each click
 * does. RecordingSideWindows and RecordingBrowser stand in for the side windows and the desktop
 * browser, logging each call as text. The fixture attaches both before any test runs, so every
 * click reaches them. Tests then compare the logged calls, and the form's control flags, places
 * and window state, with what each item should leave behind.
 */
#include "view/window/TableMenus.h"

#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/showdown/Showdown.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vantor {
namespace {

using test::WindowRig;

// Accepts every address and records it, so a test can count exactly which addresses the menus
// passed on.
class RecordingBrowser : public DesktopBrowser
{
public:
    bool open(const std::string& address) override
    {
        opened.push_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

// Logs one string per call; the manual call also carries the left and top it was asked to open at.
class RecordingSideWindows : public TableSideWindows
{
public:
    void openAvatars() override { calls.push_back("avatars"); }
    void openInvite() override { calls.push_back("invite"); }
    void openUserManual(int left, int top) override
    {
        calls.push_back("manual " + std::to_string(left) + " " + std::to_string(top));
    }
    void openPersonalSettings() override { calls.push_back("settings"); }
    void openAbout() override { calls.push_back("about"); }
    std::vector<std::string> calls;
};

class TableMenusTest : public ::testing::Test
{
protected:
    TableMenusTest()
    {
        rig.window.menus().attachSideWindows(&side);
        rig.window.menus().attachBrowser(&browser);
    }
    // Returns an empty string when nothing was called, so a missing call fails the comparison
    // instead of reading past the end.
    std::string lastCall() { return side.calls.empty() ? "" : side.calls.back(); }

    WindowRig rig;
    RecordingSideWindows side;
    RecordingBrowser browser;
};

TEST_F(TableMenusTest, MenuBarHoldsEveryMenuInOrder)
{
    std::vector<std::string> captions;
    // Top-level items have an empty parent and are listed flush, while sub-items are indented by
    // two blanks. The expected list therefore checks both the order and the nesting.
    for (const auto& control : rig.form().controls())
        if (control.kind == ControlKind::MenuItem)
            captions.push_back((control.parent.empty() ? "" : "  ") + control.text);
    EXPECT_EQ(captions, (std::vector<std::string>{"&Lobby", "  &Quit Game", "&Player Avatars",
                                                  "&Invite a friend", "&Table Talk", "&Hand History", "&Help",
                                                  "  &User Manual", "  &Contact Support",
                                                  "  &Mute the Player Sounds", "  &Settings", "  &About"}));
    // The mute item starts checkable and unchecked.
    EXPECT_TRUE(rig.form()[menuctl::MuteSounds].checkable);
    EXPECT_EQ(rig.form()[menuctl::MuteSounds].value, 0);
}

TEST_F(TableMenusTest, EachItemDoesWhatItsRowSays)
{
    // The form's place is set first because the manual opens relative to it. Left 300 and top 600
    // give manual 1200 2100, which adds the same 900 and 1500 that the toolbar test gets at the
    // default place.
    rig.form().place.left = 300;
    rig.form().place.top = 600;
    struct Row
    {
        const char* item;
        std::string call;
    } rows[] = {{menuctl::PlayerAvatars, "avatars"},
                {menuctl::InviteFriend, "invite"},
                {menuctl::UserManual, "manual 1200 2100"},
                {menuctl::Settings, "settings"},
                {menuctl::About, "about"}};
    for (const auto& row : rows) {
        // The calls and the talk panel are reset before each click, so each row checks exactly one
        // call and its own effect on the panel.
        side.calls.clear();
        rig.form()[controls::TalkPanel].visible = true;
        rig.window.click(row.item);
        EXPECT_EQ(lastCall(), row.call) << row.item;
        EXPECT_EQ(side.calls.size(), 1u) << row.item;
        // Only the invite item hides the talk panel.
        EXPECT_EQ(rig.form()[controls::TalkPanel].visible, row.item != std::string(menuctl::InviteFriend))
            << row.item;
    }

    rig.window.click(menuctl::TalkItem);
    EXPECT_TRUE(rig.form()[controls::TalkPanel].visible);
    rig.window.click(menuctl::Help);
    // Help is only the parent of its sub-items; clicking it opens nothing in the browser.
    EXPECT_TRUE(browser.opened.empty()) << "the Help menu itself does nothing";
}

TEST_F(TableMenusTest, WithoutSideWindowsTheItemsDoNothing)
{
    // With no side windows attached, the clicks must change no control's visibility; the loop
    // compares each control with its state before the clicks.
    rig.window.menus().attachSideWindows(nullptr);
    const auto before = rig.form().controls();
    for (const char* item : {menuctl::PlayerAvatars, menuctl::UserManual, menuctl::Settings, menuctl::About})
        rig.window.click(item);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(rig.form().controls()[i].visible, before[i].visible) << before[i].name;
}

TEST_F(TableMenusTest, MuteItemSwitchesTheSounds)
{
    // A sound file has to exist so that the second play is heard; the first play is then silent
    // only because of the mute.
    std::filesystem::create_directories(rig.folder.path() / "sounds");
    std::ofstream(rig.folder.path() / "sounds" / "fold.wma").put('x');
    rig.window.click(menuctl::MuteSounds);
    EXPECT_EQ(rig.form()[menuctl::MuteSounds].value, 1);
    // The item's check mark and the window state's SoundsMuted flag switch together on each click.
    EXPECT_EQ(rig.state().SoundsMuted, 1);
    rig.window.context().sounds.play("fold.wma");
    EXPECT_TRUE(rig.player.played.empty()) << "muted: folding plays nothing";
    rig.window.click(menuctl::MuteSounds);
    EXPECT_EQ(rig.form()[menuctl::MuteSounds].value, 0);
    EXPECT_EQ(rig.state().SoundsMuted, 0);
    rig.window.context().sounds.play("fold.wma");
    EXPECT_EQ(rig.player.played.size(), 1u);
}

TEST_F(TableMenusTest, ContactSupportOpensTheSupportAddress)
{
    // Before any address is set, a default support address is opened.
    rig.window.click(menuctl::ContactSupport);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], "http://10.0.0.9/QXplayermanual");
    rig.window.menus().setSupportAddress("https://maker.example/support");
    rig.window.click(menuctl::ContactSupport);
    EXPECT_EQ(browser.opened.back(), "https://maker.example/support");
    // Anything but a web address is not handed to the desktop.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "/bin/sh"}) {
        rig.window.menus().setSupportAddress(address);
        rig.window.click(menuctl::ContactSupport);
    }
    EXPECT_EQ(browser.opened.size(), 2u);
}

TEST_F(TableMenusTest, ToolbarButtons)
{
    ASSERT_EQ(rig.form()[WindowModel::indexed(menuctl::Toolbar, 0)].place, (Twips{14595, 7230, 570, 570}));
    ASSERT_EQ(rig.form()[WindowModel::indexed(menuctl::Toolbar, 1)].place, (Twips{15, 8430, 570, 570}));
    // press shows all three panels and clears the calls before each click, so each check sees only
    // what that one button hid, showed or called.
    const auto press = [this](int button) {
        for (const char* panel : {controls::TalkPanel, controls::InvitePanel, controls::NoticePanel})
            rig.form()[panel].visible = true;
        side.calls.clear();
        rig.window.click(WindowModel::indexed(menuctl::Toolbar, button));
    };
    const auto shown = [this](const char* panel) { return rig.form()[panel].visible; };

    press(0);
    EXPECT_EQ(lastCall(), "avatars");
    press(1);
    EXPECT_EQ(lastCall(), "manual 900 1500");
    press(2);
    EXPECT_EQ(lastCall(), "invite");
    EXPECT_FALSE(shown(controls::TalkPanel));
    EXPECT_FALSE(shown(controls::NoticePanel));
    // Button 5 shows the talk panel and hides the other two without opening any side window.
    press(5);
    EXPECT_TRUE(shown(controls::TalkPanel));
    EXPECT_FALSE(shown(controls::InvitePanel));
    EXPECT_FALSE(shown(controls::NoticePanel));
    EXPECT_TRUE(side.calls.empty());
}

// Button 3 switches the five board cards between 1035 by 1365 and 690 by 945 twips, changing their
// lefts but not their tops. A second click restores every place exactly.
TEST_F(TableMenusTest, BoardCardSizeTwiceReturnsToTheStart)
{
    const auto places = [this] {
        std::vector<Twips> all;
        for (int i = 0; i < 5; ++i)
            all.push_back(rig.form()[controls::at(controls::BoardCards, i)].place);
        return all;
    };
    const auto start = places();
    EXPECT_EQ(start[0], (Twips{4845, start[0].top, 1035, 1365}));
    rig.window.click(WindowModel::indexed(menuctl::Toolbar, 3));
    const int smallLefts[] = {5835, 6585, 7320, 8070, 8805};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(places()[i], (Twips{smallLefts[i], start[i].top, 690, 945}));
    rig.window.click(WindowModel::indexed(menuctl::Toolbar, 3));
    EXPECT_EQ(places(), start);
}

// The two arrows swap visibility with each other and set the form width; a later resized() must
// not undo the narrow width.
TEST_F(TableMenusTest, ArrowsSwitchTheWidthAndNoticeClosesOnClick)
{
    EXPECT_TRUE(rig.form()[controls::WideArrow].visible);
    rig.window.click(controls::WideArrow);
    EXPECT_FALSE(rig.form()[controls::WideArrow].visible);
    EXPECT_TRUE(rig.form()[controls::NarrowArrow].visible);
    EXPECT_EQ(rig.form().place.width, tablesize::Narrow);
    rig.window.resized();
    EXPECT_EQ(rig.form().place.width, tablesize::Narrow) << "the resize rule keeps the narrow width";
    rig.window.click(controls::NarrowArrow);
    EXPECT_TRUE(rig.form()[controls::WideArrow].visible);
    EXPECT_FALSE(rig.form()[controls::NarrowArrow].visible);
    EXPECT_EQ(rig.form().place.width, tablesize::Wide);

    rig.form()[controls::NoticePanel].visible = true;
    // Clicking the notice panel itself hides it.
    rig.window.click(controls::NoticePanel);
    EXPECT_FALSE(rig.form()[controls::NoticePanel].visible);
}

} // namespace
} // namespace vantor
