/*
 * These tests build one test window model with a panel, a label inside it, a list, an entry box, a
 * browser and a two-level menu, then let a WindowRenderer build Qt widgets from it. The model is
 * reached through the function given to the renderer, and syncAll builds or refreshes the widgets.
 * Widget input goes to the model first and then to the RecordingEvents object set as its event
 * sink. Changes made inside dispatch show on the widgets as soon as dispatch returns. Each test
 * checks one part of this round trip: layout, input order, keys, tool tips, attention alerts,
 * model changes and timers.
 */
#include "ui/WindowRenderer.h"

#include "QtInput.h"
#include "TestApplication.h"
#include "ui/BrowserHost.h"
#include "ui/TwipsGeometry.h"
#include "ui/WindowWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::ensureWidgetApplication;
using test::pressKey;
using test::typeKeys;

// Records what the window logic is told, with the model's state at that moment.
class RecordingEvents final : public WindowEvents
{
public:
    // Holds the model by reference so each record reads the control's value or text at the moment
    // the event arrives, not after the test ends.
    explicit RecordingEvents(WindowModel& model) : m_model(model) {}
    std::vector<std::string> heard;

    void click(const std::string& control) override { heard.push_back("click " + control); }
    void itemClick(const std::string& control, int row) override
    {
        // The row and the model's value are written separately so a test can see that the value
        // was already set when the click was reported.
        heard.push_back("item " + control + " " + std::to_string(row) + " value " +
                        std::to_string(m_model[control].value));
    }
    void changed(const std::string& control) override
    {
        heard.push_back("changed " + control + " text " + m_model[control].text);
    }
    void keyPress(const std::string& control, int key) override
    {
        heard.push_back("key " + control + " " + std::to_string(key));
    }
    void windowKeyPress(int key) override { heard.push_back("window key " + std::to_string(key)); }

private:
    WindowModel& m_model;
};

class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets need a QApplication; if an earlier test in the same process made a plain
        // QGuiApplication, widgets cannot be built, so the test is skipped rather than failed.
        if (!ensureWidgetApplication()) GTEST_SKIP() << "another test made a QGuiApplication without widgets";
        model.events = &events;
        model.visible = true;
        // Rectangles are left, top, width and height in twips; Label1's rectangle is relative to
        // Frame1, its parent.
        model.add("Frame1", ControlKind::Panel, {300, 300, 3000, 1500}).backColor = 0x203040;
        model.add("Label1", ControlKind::Label, {150, 150, 1500, 300}, "inside").parent = "Frame1";
        model.add("List1", ControlKind::ListBox, {3600, 300, 1500, 1500}).items = {"a", "b", "c"};
        model.add("Text1", ControlKind::TextBox, {3600, 2100, 1500, 360});
        model.add("Browser1", ControlKind::Browser, {300, 2100, 1500, 900});
        // Menu items have no rectangle; mnuQuit is nested under mnuGame through its parent name.
        model.add("mnuGame", ControlKind::MenuItem, {}, "&Game");
        model.add("mnuQuit", ControlKind::MenuItem, {}, "&Quit Game").parent = "mnuGame";
        // The renderer asks this function for the models it should show, so the test's single
        // model is the only window; syncAll then builds every widget before the window is looked
        // up by name.
        renderer = std::make_unique<WindowRenderer>([this] { return std::vector<WindowModel*>{&model}; });
        renderer->syncAll();
        window = renderer->window("FormT");
    }

    // Declared before events, because members are built in order and RecordingEvents keeps a
    // reference to this model.
    WindowModel model{"FormT", "Test window", {0, 0, 6000, 3600}};
    RecordingEvents events{model};
    std::unique_ptr<WindowRenderer> renderer;
    WindowWidget* window = nullptr;
};

TEST_F(RendererTest, PanelsHoldTheirControlsAndHeavyControlsWaitUntilUsed)
{
    ASSERT_NE(window, nullptr);
    QWidget* frame = window->controlWidget("Frame1");
    QWidget* label = window->controlWidget("Label1");
    ASSERT_TRUE(frame && label);
    EXPECT_EQ(label->parentWidget(), frame);
    // The label's twips rectangle {150, 150, 1500, 300} becomes 10, 10, 100, 20 pixels, 15 twips
    // each, placed inside the frame widget.
    EXPECT_EQ(label->geometry(), QRect(10, 10, 100, 20));
    EXPECT_EQ(static_cast<QLabel*>(label)->text(), QStringLiteral("inside"));
    auto* browser = dynamic_cast<BrowserHost*>(window->controlWidget("Browser1"));
    ASSERT_NE(browser, nullptr);
    // The browser host exists after the sync, but its view has not been made, because nothing has
    // used it yet.
    EXPECT_FALSE(browser->hasView());
}

TEST_F(RendererTest, InputIsWrittenIntoTheModelBeforeTheLogicHearsOfIt)
{
    ASSERT_NE(window, nullptr);
    auto* list = static_cast<QListWidget*>(window->controlWidget("List1"));
    // Emitting the list's signal directly picks row 2 without needing a real mouse position.
    emit list->itemClicked(list->item(2));
    typeKeys(window->controlWidget("Text1"), QStringLiteral("ok"));
    pressKey(window->controlWidget("Text1"), Qt::Key_Return);
    window->menuAction("mnuQuit")->trigger();

    // Each typed character is reported as a key press carrying its character code ('o' is 111, 'k'
    // is 107, Return is 13), followed by a change that already carries the new text. The list's
    // value is already 2 when its row click arrives.
    EXPECT_EQ(events.heard, (std::vector<std::string>{
                                "item List1 2 value 2", "key Text1 111", "changed Text1 text o",
                                "key Text1 107", "changed Text1 text ok", "key Text1 13", "click mnuQuit"}));
}

// A key that no control takes reaches the window's logic; what an entry box types stays there,
// and Alt or Ctrl combinations are left to the menus.
TEST_F(RendererTest, KeysNoControlTakesGoToTheWindow)
{
    ASSERT_NE(window, nullptr);
    // The label takes no keys, so "f" (102) goes to the window. The entry box keeps "c" (99) as
    // its own key press and text change.
    typeKeys(window->controlWidget("Label1"), QStringLiteral("f"));
    typeKeys(window->controlWidget("Text1"), QStringLiteral("c"));
    // Alt+G and Ctrl+A must produce no record at all, neither from a control nor from the window.
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
    QApplication::sendEvent(window->controlWidget("Label1"), &alt);
    QKeyEvent control(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QApplication::sendEvent(window, &control);
    EXPECT_EQ(events.heard,
              (std::vector<std::string>{"window key 102", "key Text1 99", "changed Text1 text c"}));
}

TEST_F(RendererTest, ToolTipsFollowTheModel)
{
    ASSERT_NE(window, nullptr);
    // Because dispatch syncs after running the change, the tool tip can be checked right away, and
    // clearing it must clear the widget's tool tip too.
    renderer->dispatch([this] { model["Label1"].toolTip = "Fold (F)"; });
    EXPECT_EQ(window->controlWidget("Label1")->toolTip(), QStringLiteral("Fold (F)"));
    renderer->dispatch([this] { model["Label1"].toolTip.clear(); });
    EXPECT_TRUE(window->controlWidget("Label1")->toolTip().isEmpty());
}

// A window that asks for attention flashes once per request, and only while the player looks at
// another window.
TEST_F(RendererTest, AttentionAlertsOnlyAnInactiveWindow)
{
    ASSERT_NE(window, nullptr);
    std::vector<QWidget*> alerted;
    // The hook takes the place of a real alert so the test can count alerts and see which widget
    // each was for.
    renderer->setAlertHook([&](QWidget* w) { alerted.push_back(w); });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // While this window is active, a request is consumed without an alert.
    renderer->dispatch([this] { model.requestAttention(); });
    EXPECT_TRUE(alerted.empty());

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    renderer->dispatch([this] { model.requestAttention(); });
    // The empty dispatch shows that one request alerts only once and is not repeated by later
    // syncs.
    renderer->dispatch([] {}); // a later sync without a new request
    ASSERT_EQ(alerted.size(), 1u);
    EXPECT_EQ(alerted[0], window);
    // A request made in the same change that hides the window gives no alert.
    renderer->dispatch([this] {
        model.requestAttention();
        model.visible = false;
    });
    EXPECT_EQ(alerted.size(), 1u); // a hidden window does not flash
}

TEST_F(RendererTest, ModelChangesReachTheWidgetsAtTheNextSync)
{
    ASSERT_NE(window, nullptr);
    // All four changes are made in one dispatch and must all show after its single sync.
    renderer->dispatch([this] {
        model["Label1"].text = "changed";
        model["Frame1"].visible = false;
        model["List1"].items = {"x"};
        model.caption = "Renamed";
    });
    EXPECT_EQ(static_cast<QLabel*>(window->controlWidget("Label1"))->text(), QStringLiteral("changed"));
    EXPECT_TRUE(window->controlWidget("Frame1")->isHidden());
    EXPECT_EQ(static_cast<QListWidget*>(window->controlWidget("List1"))->count(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Renamed"));
    renderer->dispatch([this] { model.visible = false; });
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RendererTest, EnabledTimersTickThroughTheEventLoopUntilTurnedOff)
{
    ASSERT_NE(window, nullptr);
    int ticks = 0;
    // The callback switches its own timer off on the third tick, so the renderer must notice a
    // timer disabled from inside its tick.
    Timer timer("Timer1", 5, [&] {
        model["Label1"].text = "tick " + std::to_string(++ticks);
        if (ticks == 3) timer.setEnabled(false);
    });
    model.addTimer(timer);
    timer.setEnabled(true);
    // Enabling the timer in the model does nothing by itself; the sync starts the Qt timer behind
    // it.
    renderer->syncAll();
    EXPECT_TRUE(renderer->timerRunning(timer));

    QElapsedTimer waited;
    waited.start();
    // Runs the event loop in steps of at most 20 ms, giving up after 10 seconds so a timer that
    // never fires fails the test instead of hanging it.
    while (ticks < 3 && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(renderer->timerRunning(timer));
    EXPECT_EQ(static_cast<QLabel*>(window->controlWidget("Label1"))->text(), QStringLiteral("tick 3"));
    // More event processing after the stop shows that no fourth tick comes.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(ticks, 3);
}

} // namespace
} // namespace vantor
