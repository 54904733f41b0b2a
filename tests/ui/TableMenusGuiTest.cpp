#include "platform/CurlConnection.h"
#include "table/TableControls.h"
#include "table/showdown/Showdown.h"
#include "ui/VideoHost.h"
#include "view/LiveVideo.h"
#include "view/window/TableMenus.h"

#include "QtInput.h"
#include "TableRoomRig.h"
#include "TestApplication.h"

#include <QLabel>
#include <QMediaPlayer>
#include <QMenu>
#include <QMenuBar>
#include <QVideoFrame>
#include <QVideoSink>

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace std::chrono_literals;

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

class RecordingSideWindows : public TableSideWindows
{
public:
    void openAvatars() override { calls.push_back("avatars"); }
    void openInvite() override { calls.push_back("invite"); }
    void openUserManual(int, int) override { calls.push_back("manual"); }
    void openPersonalSettings() override { calls.push_back("settings"); }
    void openAbout() override { calls.push_back("about"); }
    std::vector<std::string> calls;
};

QMenuBar* menuBarOf(QWidget* window)
{
    return window->findChild<QMenuBar*>();
}

QAction* barAction(QMenuBar* bar, const char* name)
{
    for (QAction* action : bar->actions())
        if (action->objectName() == QLatin1String(name)) return action;
    return nullptr;
}

// Chooses a top-level item of the menu bar, or an item of one of its menus, with the mouse: a
// click on the menu bar, then on the item in the menu that opened.
void chooseMenu(QWidget* window, const char* menu, const char* item = nullptr)
{
    QMenuBar* bar = menuBarOf(window);
    ASSERT_NE(bar, nullptr);
    QAction* top = barAction(bar, menu);
    ASSERT_NE(top, nullptr) << menu;
    test::clickAt(bar, bar->actionGeometry(top).center());
    if (!item) return;
    QMenu* popup = top->menu();
    ASSERT_NE(popup, nullptr) << menu;
    ASSERT_TRUE(test::waitFor([popup] { return popup->isVisible(); }, 5s)) << menu << " did not open";
    QAction* entry = nullptr;
    for (QAction* action : popup->actions())
        if (action->objectName() == QLatin1String(item)) entry = action;
    ASSERT_NE(entry, nullptr) << item;
    test::clickAt(popup, popup->actionGeometry(entry).center());
}

class TableMenusGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::ensureWidgetApplication()) GTEST_SKIP() << "no widget application";
        server = std::make_unique<test::RoomServer>();
        table = std::make_unique<test::SeatedTable>(*server, "Menus");
        table->window.menus().attachSideWindows(&side);
        table->window.menus().attachBrowser(&browser);
        table->workingTick();
    }
    QWidget* control(const char* name) { return table->control(name); }
    QWidget* toolbar(int button)
    {
        return table->renderer->control("Form1", WindowModel::indexed(menuctl::Toolbar, button));
    }

    std::unique_ptr<test::RoomServer> server;
    std::unique_ptr<test::SeatedTable> table;
    RecordingSideWindows side;
    RecordingBrowser browser;
};

TEST_F(TableMenusGuiTest, EveryMenuItemDoesWhatItsRowSays)
{
    QWidget* window = table->widget();
    ASSERT_TRUE(window->isVisible());
    QStringList captions;
    for (QAction* action : menuBarOf(window)->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"&Lobby", "&Player Avatars", "&Invite a friend", "&Table Talk",
                                     "&Hand History", "&Help"}));

    chooseMenu(window, menuctl::PlayerAvatars);
    chooseMenu(window, menuctl::InviteFriend);
    chooseMenu(window, menuctl::Help, menuctl::UserManual);
    chooseMenu(window, menuctl::Help, menuctl::Settings);
    chooseMenu(window, menuctl::Help, menuctl::About);
    EXPECT_EQ(side.calls, (std::vector<std::string>{"avatars", "invite", "manual", "settings", "about"}));

    chooseMenu(window, menuctl::TalkItem);
    EXPECT_TRUE(control(controls::TalkPanel)->isVisible());

    // "&Contact Support" hands the room server's help page to the desktop's browser; it is a real page.
    chooseMenu(window, menuctl::Help, menuctl::ContactSupport);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], server->rootUrl("/QXplayermanual"));
    CurlConnection web(std::chrono::seconds(10));
    EXPECT_FALSE(web.getText(browser.opened[0]).empty());

    // The check mark of "&Mute the Player Sounds" follows the choice, and so do the sounds.
    chooseMenu(window, menuctl::Help, menuctl::MuteSounds);
    QAction* mute = nullptr;
    for (QAction* action : barAction(menuBarOf(window), menuctl::Help)->menu()->actions())
        if (action->objectName() == QLatin1String(menuctl::MuteSounds)) mute = action;
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->isChecked());
    EXPECT_EQ(table->window.state().SoundsMuted, 1);
    chooseMenu(window, menuctl::Help, menuctl::MuteSounds);
    EXPECT_FALSE(mute->isChecked());
    EXPECT_EQ(table->window.state().SoundsMuted, 0);

    chooseMenu(window, Showdown::HistoryMenuItem);
    EXPECT_TRUE(table->window.historyWindow().window().visible);

    // "&Lobby", "&Quit Game" leaves the table for the lobby.
    chooseMenu(window, controls::LobbyMenu, controls::QuitGameItem);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(table->lobby.shows, 1);
}

TEST_F(TableMenusGuiTest, ToolbarArrowsAndNoticePanel)
{
    // Button 3: the board cards shrink, and back.
    QWidget* board = control("Image2(0)");
    ASSERT_NE(board, nullptr);
    const QRect large = board->geometry();
    test::clickOn(toolbar(3));
    EXPECT_LT(board->width(), large.width());
    test::clickOn(toolbar(3));
    EXPECT_EQ(board->geometry(), large);

    // Buttons 0, 1 and 2 open the side windows; 5 the talk panel.
    test::clickOn(toolbar(0));
    test::clickOn(toolbar(1));
    test::clickOn(toolbar(2));
    EXPECT_EQ(side.calls, (std::vector<std::string>{"avatars", "manual", "invite"}));
    test::clickOn(toolbar(5));
    EXPECT_TRUE(control(controls::TalkPanel)->isVisible());

    // The arrows narrow and widen the window.
    QWidget* window = table->widget();
    const int wide = window->width();
    test::clickOn(control(controls::WideArrow));
    EXPECT_LT(window->width(), wide);
    EXPECT_TRUE(control(controls::NarrowArrow)->isVisible());
    test::clickOn(control(controls::NarrowArrow));
    EXPECT_EQ(window->width(), wide);

    table->renderer->dispatch([this] {
        table->window.form()[controls::NoticePanel].visible = true;
        table->window.form().touch();
    });
    ASSERT_TRUE(control(controls::NoticePanel)->isVisible());
    test::clickOn(control(controls::NoticePanel));
    EXPECT_FALSE(control(controls::NoticePanel)->isVisible());
}

// The demo room offers a live dealer: the camera button plays the room server's dealer video in
// the live video player, frames arrive, and the end of the video closes the player again.
TEST_F(TableMenusGuiTest, CameraButtonPlaysTheDealerVideoUntilItEnds)
{
    ASSERT_EQ(table->window.record()[field::LiveDealer], "1");
    EXPECT_EQ(table->window.record()[field::DealerVideo], server->rootUrl("/live/Dealer.mp4"));
    CurlConnection web(std::chrono::seconds(10));
    EXPECT_GT(web.getBytes(table->window.record()[field::DealerVideo]).size(), 1000u);

    auto* host = qobject_cast<VideoHost*>(control(videoctl::LiveVideo));
    ASSERT_NE(host, nullptr) << "the live video player is a Qt Multimedia player";
    EXPECT_FALSE(host->isVisible());
    test::clickOn(toolbar(4));
    EXPECT_TRUE(host->isVisible());
    auto* link = qobject_cast<QLabel*>(control(videoctl::LiveVideoLink));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QStringLiteral("Live DEALER Feed  |Close"));
    EXPECT_FALSE(control(videoctl::DealerPlate)->isVisible());

    ASSERT_NE(host->player(), nullptr);
    int frames = 0;
    QObject frameCounter; // the frames arrive on this thread and stop counting before frames ends
    QObject::connect(host->player()->videoSink(), &QVideoSink::videoFrameChanged, &frameCounter,
                     [&frames](const QVideoFrame& frame) { frames += frame.isValid() ? 1 : 0; });
    EXPECT_TRUE(test::waitFor([&] { return frames >= 5; }, 15s)) << "frames: " << frames;

    // "Mute" switches to "Listen".
    test::clickOn(control(videoctl::MuteLink));
    EXPECT_EQ(qobject_cast<QLabel*>(control(videoctl::MuteLink))->text(), QStringLiteral("Listen"));

    // The four-second video ends: the player closes, the plate and frame come back.
    EXPECT_TRUE(test::waitFor([&] { return !host->isVisible(); }, 20s));
    EXPECT_TRUE(control(videoctl::DealerPlate)->isVisible());
    EXPECT_TRUE(control(videoctl::VideoFrame)->isVisible());
    EXPECT_FALSE(link->isVisible());
    EXPECT_EQ(table->window.state().DealerVideoFlag, 1) << "the end of playback keeps the flags";

    // A seat's name label opens that seat's camera; the link closes it.
    test::clickOn(control("NameLabel(0)"));
    EXPECT_TRUE(host->isVisible());
    test::clickOn(link);
    EXPECT_FALSE(host->isVisible());
}

} // namespace
} // namespace vantor
