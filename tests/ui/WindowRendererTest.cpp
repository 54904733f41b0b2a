#include "ui/WindowRenderer.h"
#include "lobby/PlayerProgram.h"
#include "lobby/StartupFakes.h"
#include "support/TestSupport.h"
#include "ui/BrowserHost.h"
#include "ui/TestApplication.h"
#include "ui/TwipsGeometry.h"
#include "ui/WindowWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::ensureWidgetApplication;

// Types text into a widget key by key, as the player would.
void typeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void pressKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

template <typename T> T* child(QWidget* window, const char* name)
{
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

QWidget* topLevel(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name)) return widget;
    return nullptr;
}

struct TwipsRow
{
    int twips;
    double scale;
    int pixels;
};

class TwipsToPixelsTest : public ::testing::TestWithParam<TwipsRow>
{
};

TEST_P(TwipsToPixelsTest, FifteenTwipsMakeAPixelAtTheScreensScale)
{
    const auto& row = GetParam();
    EXPECT_EQ(twipsgeometry::toPixels(row.twips, row.scale), row.pixels) << row.twips << " at " << row.scale;
}

INSTANTIATE_TEST_SUITE_P(Rows, TwipsToPixelsTest,
                         ::testing::Values(TwipsRow{0, 1.0, 0}, TwipsRow{15, 1.0, 1}, TwipsRow{7, 1.0, 0},
                                           TwipsRow{8, 1.0, 1}, TwipsRow{7500, 1.0, 500},
                                           TwipsRow{19410, 1.0, 1294}, TwipsRow{-30, 1.0, -2},
                                           TwipsRow{-8, 1.0, -1}, TwipsRow{1440, 1.5, 144},
                                           TwipsRow{15, 2.0, 2}, TwipsRow{10860, 1.25, 905}));

TEST(TwipsGeometry, ConvertsPlacesBothWays)
{
    EXPECT_EQ(twipsgeometry::toPixels(Twips{4185, -30, 7500, 1890}), QRect(279, -2, 500, 126));
    EXPECT_EQ(twipsgeometry::toPixels(Twips{150, 300, 1500, 450}, 2.0), QRect(20, 40, 200, 60));
    EXPECT_EQ(twipsgeometry::toTwips(QRect(279, -2, 500, 126)), (Twips{4185, -30, 7500, 1890}));
    EXPECT_EQ(twipsgeometry::toTwips(QRect(20, 40, 200, 60), 2.0), (Twips{150, 300, 1500, 450}));
    EXPECT_EQ(twipsgeometry::screenScale(nullptr), 1.0);
}

// The player program's start-up window driven through its Qt widgets, offscreen, with the gate
// check answered by an in-memory connection.
class StartupWindowGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ensureWidgetApplication()) GTEST_SKIP() << "another test made a QGuiApplication without widgets";
        program = std::make_unique<PlayerProgram>(
            temp.path(),
            [this](ConnectionName name) {
                auto connection = std::make_unique<test::startup::FakeConnection>();
                if (name == ConnectionName::Startup) startup = connection.get();
                if (name == ConnectionName::Registration) registration = connection.get();
                return connection;
            },
            messages, control);
        renderer =
            std::make_unique<WindowRenderer>([this] { return program->windows(); },
                                             [this](const std::string& w) { return program->ownerOf(w); });
        program->start();
        renderer->syncAll();
        dialog = topLevel("Dialog");
    }

    void fillInvitation(const QString& code)
    {
        typeKeys(child<QLineEdit>(dialog, "IpText"), QStringLiteral("10.1.2.3"));
        typeKeys(child<QLineEdit>(dialog, "CodeText"), code);
        typeKeys(child<QLineEdit>(dialog, "NicknameText"), QStringLiteral("RiverRat"));
        child<QCheckBox>(dialog, "AcceptCheck")->click();
    }

    test::TempFolder temp;
    test::startup::RecordingMessages messages;
    test::startup::RecordingProgramControl control;
    test::startup::FakeConnection* startup = nullptr;
    test::startup::FakeConnection* registration = nullptr;
    std::unique_ptr<PlayerProgram> program;
    std::unique_ptr<WindowRenderer> renderer;
    QWidget* dialog = nullptr;
};

TEST_F(StartupWindowGuiTest, ShowsEveryControlAtItsPlace)
{
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vantor Poker"));
    const double scale = renderer->scale();
    const WindowModel& model = program->startupDialog().model();
    EXPECT_EQ(dialog->size(), twipsgeometry::toPixels(model.place, scale).size());
    for (const char* name : {"AgreementText", "AcceptCheck", "IpText", "CodeText", "NicknameText",
                             "EnterButton", "ExitButton", "HintLabel"}) {
        QWidget* widget = child<QWidget>(dialog, name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->geometry(), twipsgeometry::toPixels(model[name].place, scale)) << name;
        EXPECT_TRUE(widget->isVisible()) << name;
    }
    EXPECT_FALSE(child<QLabel>(dialog, "ErrorLabel")->isVisible());
    EXPECT_FALSE(child<QPushButton>(dialog, "EnterButton")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(dialog, "CodeText")->maxLength(), 5);
    auto* agreement = child<QPlainTextEdit>(dialog, "AgreementText");
    EXPECT_TRUE(agreement->isEnabled()) << "the agreement still scrolls";
    EXPECT_TRUE(agreement->isReadOnly());
}

TEST_F(StartupWindowGuiTest, TypingACodeTickingAndEnterOpenRegistration)
{
    ASSERT_NE(dialog, nullptr);
    startup->replies["http://10.1.2.3/QFX003-32054/secure/GateCheck.html"] = "32054";
    fillInvitation(QStringLiteral("320549")); // the box takes five characters
    EXPECT_EQ(program->startupDialog().model()["CodeText"].text, "32054");
    auto* enter = child<QPushButton>(dialog, "EnterButton");
    ASSERT_TRUE(enter->isEnabled());

    enter->click();

    EXPECT_EQ(startup->requests.size(), 1u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(temp.read("TRVXuniverse.txt"), "10.1.2.3/QFX003-32054\r\n");
    // Registration has taken over in its own window, asking the invited room for a player id.
    QWidget* form12 = topLevel("Form12");
    ASSERT_NE(form12, nullptr);
    EXPECT_TRUE(form12->isVisible());
    ASSERT_FALSE(registration->requests.empty());
    EXPECT_EQ(
        registration->requests.front().rfind("http://10.1.2.3/QFX003-32054/Registration/RegNumber.asp?", 0),
        0u);
}

TEST_F(StartupWindowGuiTest, BadNumberShowsAndClearsWhenTheCodeChanges)
{
    ASSERT_NE(dialog, nullptr);
    startup->replies["http://10.1.2.3/QFX003-32054/secure/GateCheck.html"] = "99999";
    fillInvitation(QStringLiteral("32054"));
    auto* enter = child<QPushButton>(dialog, "EnterButton");
    enter->click();

    auto* error = child<QLabel>(dialog, "ErrorLabel");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Bad Number"));
    EXPECT_FALSE(enter->isEnabled());
    EXPECT_TRUE(dialog->isVisible());

    auto* code = child<QLineEdit>(dialog, "CodeText");
    code->setCursorPosition(5);
    pressKey(code, Qt::Key_Backspace);
    EXPECT_FALSE(enter->isEnabled());
    typeKeys(code, QStringLiteral("5"));
    EXPECT_TRUE(enter->isEnabled());
    EXPECT_FALSE(error->isVisible());
}

TEST_F(StartupWindowGuiTest, TheWindowRefusesToCloseAndExitEndsTheProgram)
{
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    child<QPushButton>(dialog, "ExitButton")->click();
    EXPECT_EQ(control.quits, 1);
}

// Records what the window logic is told, with the model's state at that moment.
class RecordingEvents final : public WindowEvents
{
public:
    explicit RecordingEvents(WindowModel& model) : m_model(model) {}
    std::vector<std::string> heard;

    void click(const std::string& control) override { heard.push_back("click " + control); }
    void itemClick(const std::string& control, int row) override
    {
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

private:
    WindowModel& m_model;
};

class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ensureWidgetApplication()) GTEST_SKIP() << "another test made a QGuiApplication without widgets";
        model.events = &events;
        model.visible = true;
        model.add("Frame1", ControlKind::Panel, {300, 300, 3000, 1500}).backColor = 0x203040;
        model.add("Label1", ControlKind::Label, {150, 150, 1500, 300}, "inside").parent = "Frame1";
        model.add("List1", ControlKind::ListBox, {3600, 300, 1500, 1500}).items = {"a", "b", "c"};
        model.add("Text1", ControlKind::TextBox, {3600, 2100, 1500, 360});
        model.add("Browser1", ControlKind::Browser, {300, 2100, 1500, 900});
        model.add("mnuGame", ControlKind::MenuItem, {}, "&Game");
        model.add("mnuQuit", ControlKind::MenuItem, {}, "&Quit Game").parent = "mnuGame";
        renderer = std::make_unique<WindowRenderer>([this] { return std::vector<WindowModel*>{&model}; });
        renderer->syncAll();
        window = renderer->window("FormT");
    }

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
    EXPECT_EQ(label->geometry(), QRect(10, 10, 100, 20));
    EXPECT_EQ(static_cast<QLabel*>(label)->text(), QStringLiteral("inside"));
    auto* browser = dynamic_cast<BrowserHost*>(window->controlWidget("Browser1"));
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->hasView());
}

TEST_F(RendererTest, InputIsWrittenIntoTheModelBeforeTheLogicHearsOfIt)
{
    ASSERT_NE(window, nullptr);
    auto* list = static_cast<QListWidget*>(window->controlWidget("List1"));
    emit list->itemClicked(list->item(2));
    typeKeys(window->controlWidget("Text1"), QStringLiteral("ok"));
    pressKey(window->controlWidget("Text1"), Qt::Key_Return);
    window->menuAction("mnuQuit")->trigger();

    EXPECT_EQ(events.heard, (std::vector<std::string>{
                                "item List1 2 value 2", "key Text1 111", "changed Text1 text o",
                                "key Text1 107", "changed Text1 text ok", "key Text1 13", "click mnuQuit"}));
}

TEST_F(RendererTest, ModelChangesReachTheWidgetsAtTheNextSync)
{
    ASSERT_NE(window, nullptr);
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
    Timer timer("Timer1", 5, [&] {
        model["Label1"].text = "tick " + std::to_string(++ticks);
        if (ticks == 3) timer.setEnabled(false);
    });
    model.addTimer(timer);
    timer.setEnabled(true);
    renderer->syncAll();
    EXPECT_TRUE(renderer->timerRunning(timer));

    QElapsedTimer waited;
    waited.start();
    while (ticks < 3 && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(renderer->timerRunning(timer));
    EXPECT_EQ(static_cast<QLabel*>(window->controlWidget("Label1"))->text(), QStringLiteral("tick 3"));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(ticks, 3);
}

} // namespace
} // namespace vantor
