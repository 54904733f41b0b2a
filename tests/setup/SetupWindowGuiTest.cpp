// The installer's window drawn offscreen and driven through its Qt widgets, as a person uses it.
#include "SetupFixture.h"
#include "setup/SetupWindow.h"
#include "ui/TestApplication.h"
#include "ui/WindowRenderer.h"
#include "ui/WindowWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::setup::SetupFolders;
using test::update::RecordingPrograms;

// Records the text of each message shown and ignores its title.
class Messages final : public MessageBoxes
{
public:
    std::vector<std::string> shown;
    void message(const std::string& text, const std::string&) override { shown.push_back(text); }
};

class SetupWindowGuiTest : public ::testing::Test, protected SetupFolders
{
protected:
    // The test is skipped when no widget application can be made. Otherwise the window is built
    // and loaded, and the renderer turns its model into Qt widgets. widget is the top-level window
    // named VantorSetup.
    void SetUp() override
    {
        if (!test::ensureWidgetApplication()) GTEST_SKIP() << "no widget application";
        window =
            std::make_unique<SetupWindow>(installer, DriveMap(root.path()), layer, programs, messages, "1.0");
        renderer =
            std::make_unique<WindowRenderer>([this] { return std::vector<WindowModel*>{&window->model()}; });
        // load runs before syncAll, so the first widgets show the loaded model.
        window->load();
        renderer->syncAll();
        widget = renderer->window("VantorSetup");
    }

    // Finds a child widget by object name. These names are the model's control names, such as
    // SetupWindow::MainButton or "StepMark(6)".
    template <typename T> T* child(const char* name)
    {
        return widget->findChild<T*>(QString::fromLatin1(name));
    }

    // Lets the renderer's own work timer run until the install has ended.
    void runToTheEnd()
    {
        // The work timer's ticks arrive only through the event loop, so events are processed in
        // passes of up to 20 ms. The three-minute deadline ends the wait if the timer never stops.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (renderer->timerRunning(window->timer()) && std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    RecordingPrograms programs;
    MemoryLog log;
    Messages messages;
    WindowsLayer layer{programs, log, false};
    // Base classes are built before members, so source from SetupFolders is ready here. The layer
    // and log are declared above this line for the same reason.
    Installer installer{source.path(), layer, log};
    std::unique_ptr<SetupWindow> window;
    std::unique_ptr<WindowRenderer> renderer;
    WindowWidget* widget = nullptr;
};

TEST_F(SetupWindowGuiTest, APersonInstallsAndLaunchesThePlayerProgram)
{
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    auto* button = child<QPushButton>(SetupWindow::MainButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Install Player Program"));
    button->click();
    EXPECT_FALSE(child<QComboBox>(SetupWindow::DriveList)->isVisible());
    EXPECT_FALSE(button->isEnabled());
    // Right after the click the timer is running; the install then moves on only through its
    // ticks.
    EXPECT_TRUE(renderer->timerRunning(window->timer()));
    runToTheEnd();
    EXPECT_FALSE(renderer->timerRunning(window->timer()));
    // StepMark(6) is the last step's mark, and it shows a picture once the whole install is done.
    EXPECT_TRUE(child<QLabel>("StepMark(6)")->isVisible());
    EXPECT_FALSE(child<QLabel>("StepMark(6)")->pixmap().isNull());
    EXPECT_EQ(button->text(), QStringLiteral("Launch the Player Program"));
    ASSERT_TRUE(button->isEnabled());
    button->click();
    // Launching starts the installed VantorPoker and quits the installer once.
    EXPECT_EQ(programs.started, std::vector<fs::path>{root / "Vantor" / "VantorPoker"});
    EXPECT_EQ(programs.quits, 1);
}

TEST_F(SetupWindowGuiTest, AfterAFailedInstallThePersonChoosesAgainAndInstalls)
{
    ASSERT_NE(widget, nullptr);
    // Moving the program out of the source makes this install fail. It is moved back below for the
    // second try.
    fs::rename(source / "VantorPoker.exec", source / "held-back");
    auto* button = child<QPushButton>(SetupWindow::MainButton);
    button->click();
    runToTheEnd();
    EXPECT_TRUE(child<QLabel>(SetupWindow::StepDetail)->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("Choose Another Drive"));
    ASSERT_TRUE(button->isEnabled());
    // In the failed state the button returns to the drive choice, hiding the step detail and the
    // marks.
    button->click();
    EXPECT_TRUE(child<QComboBox>(SetupWindow::DriveList)->isVisible());
    EXPECT_FALSE(child<QLabel>(SetupWindow::StepDetail)->isVisible());
    EXPECT_FALSE(child<QLabel>("StepMark(0)")->isVisible());
    EXPECT_TRUE(programs.started.empty());

    fs::rename(source / "held-back", source / "VantorPoker.exec");
    button->click();
    runToTheEnd();
    EXPECT_EQ(button->text(), QStringLiteral("Launch the Player Program"));
    button->click();
    EXPECT_EQ(programs.started, std::vector<fs::path>{root / "Vantor" / "VantorPoker"});
}

TEST_F(SetupWindowGuiTest, ChoosingAnUnmappedDriveIsRefused)
{
    ASSERT_NE(widget, nullptr);
    auto* drives = child<QComboBox>(SetupWindow::DriveList);
    ASSERT_NE(drives, nullptr);
    // Two steps down the list: "E:".
    for (int i = 0; i < 2; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(drives, &press);
    }
    // The key presses changed the model's DriveList text, so the widget writes the choice back
    // into the model.
    EXPECT_EQ(window->model()[SetupWindow::DriveList].text, "E:");
    child<QPushButton>(SetupWindow::MainButton)->click();
    // The press shows exactly one message, and the install does not start.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("The drive E: is not mapped"), std::string::npos);
    EXPECT_TRUE(drives->isVisible());
    EXPECT_FALSE(fs::exists(root / "Vantor"));
}

TEST_F(SetupWindowGuiTest, CancelEndsTheInstaller)
{
    ASSERT_NE(widget, nullptr);
    child<QPushButton>(SetupWindow::CancelButton)->click();
    // Cancel quits once without running any install.
    EXPECT_EQ(programs.quits, 1);
}

} // namespace
} // namespace vantor
