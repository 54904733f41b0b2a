/*
 * Drives the player program's start-up dialog through its real Qt widgets offscreen and checks
 * them against the program's own window model. The fixture builds the program rig, takes the fake
 * Startup and Registration connections, and creates a WindowRenderer that reads windows and owners
 * from the program. start() runs before syncAll() so the dialog exists when topLevel("Dialog")
 * looks it up. Each test types keys and clicks controls, answers the gate check through the
 * startup fake, and then reads back widget state, model text, requested URLs, the saved universe
 * file or the quit count.
 */
#include "lobby/PlayerProgram.h"
#include "ui/WindowRenderer.h"

#include "QtInput.h"
#include "TestApplication.h"
#include "support/ProgramRig.h"
#include "ui/TwipsGeometry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::child;
using test::ensureWidgetApplication;
using test::pressKey;
using test::topLevel;
using test::typeKeys;

// The player program's start-up window driven through its Qt widgets, offscreen, with the gate
// check answered by an in-memory connection.
class StartupDialogGuiTest : public ::testing::Test, protected test::ProgramRig
{
protected:
    void SetUp() override
    {
        // Skips rather than fails when no widget application can be had, since every later step
        // needs QWidget top-levels.
        if (!ensureWidgetApplication()) GTEST_SKIP() << "another test made a QGuiApplication without widgets";
        build();
        startup = &fake(ConnectionName::Startup);
        registration = &fake(ConnectionName::Registration);
        // The renderer asks through these lambdas each time it syncs, so it sees the program's
        // current windows and their owners, not a copy taken here.
        renderer =
            std::make_unique<WindowRenderer>([this] { return program->windows(); },
                                             [this](const std::string& w) { return program->ownerOf(w); });
        program->start();
        renderer->syncAll();
        // This can be null if no "Dialog" was rendered, which is why each test asserts on it
        // first.
        dialog = topLevel("Dialog");
    }

    // Fills every field the Enter button waits on: IP, code, nickname and the agreement tick. Only
    // the code varies between tests.
    void fillInvitation(const QString& code)
    {
        typeKeys(child<QLineEdit>(dialog, "IpText"), QStringLiteral("10.1.2.3"));
        typeKeys(child<QLineEdit>(dialog, "CodeText"), code);
        typeKeys(child<QLineEdit>(dialog, "NicknameText"), QStringLiteral("RiverRat"));
        child<QCheckBox>(dialog, "AcceptCheck")->click();
    }

    test::FakeConnection* startup = nullptr;
    test::FakeConnection* registration = nullptr;
    std::unique_ptr<WindowRenderer> renderer;
    QWidget* dialog = nullptr;
};

TEST_F(StartupDialogGuiTest, ShowsEveryControlAtItsPlace)
{
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vantor Poker"));
    const double scale = renderer->scale();
    const WindowModel& model = program->startupDialog().model();
    // Model places are in twips and convert with the renderer's scale, so the window and each
    // control must match their model place exactly in pixels.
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

TEST_F(StartupDialogGuiTest, TypingACodeTickingAndEnterOpenRegistration)
{
    ASSERT_NE(dialog, nullptr);
    // The gate check answers "32054". The six typed digits are cut to five by maxLength, so the
    // model holds 32054 and the check matches.
    startup->answer("http://10.1.2.3/QFX003-32054/secure/GateCheck.html", "32054");
    fillInvitation(QStringLiteral("320549")); // the box takes five characters
    EXPECT_EQ(program->startupDialog().model()["CodeText"].text, "32054");
    auto* enter = child<QPushButton>(dialog, "EnterButton");
    ASSERT_TRUE(enter->isEnabled());

    enter->click();

    EXPECT_EQ(startup->urls().size(), 1u);
    EXPECT_FALSE(dialog->isVisible());
    // A passed check saves the IP and room path, ending in CRLF.
    EXPECT_EQ(folder.read("TRVXuniverse.txt"), "10.1.2.3/QFX003-32054\r\n");
    // Registration has taken over in its own window, asking the invited room for a player id.
    QWidget* form12 = topLevel("Form12");
    ASSERT_NE(form12, nullptr);
    EXPECT_TRUE(form12->isVisible());
    ASSERT_FALSE(registration->urls().empty());
    EXPECT_EQ(
        registration->urls().front().rfind("http://10.1.2.3/QFX003-32054/Registration/RegNumber.asp?", 0),
        0u);
}

TEST_F(StartupDialogGuiTest, BadNumberShowsAndClearsWhenTheCodeChanges)
{
    ASSERT_NE(dialog, nullptr);
    // The answer 99999 differs from the typed 32054, so the check fails and the dialog stays open.
    startup->answer("http://10.1.2.3/QFX003-32054/secure/GateCheck.html", "99999");
    fillInvitation(QStringLiteral("32054"));
    auto* enter = child<QPushButton>(dialog, "EnterButton");
    enter->click();

    auto* error = child<QLabel>(dialog, "ErrorLabel");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Bad Number"));
    EXPECT_FALSE(enter->isEnabled());
    EXPECT_TRUE(dialog->isVisible());

    auto* code = child<QLineEdit>(dialog, "CodeText");
    // With the cursor at the end, Backspace leaves four digits (3205) and Enter turns off. Typing
    // 5 brings back five digits, re-enables Enter and hides the error.
    code->setCursorPosition(5);
    pressKey(code, Qt::Key_Backspace);
    EXPECT_FALSE(enter->isEnabled());
    typeKeys(code, QStringLiteral("5"));
    EXPECT_TRUE(enter->isEnabled());
    EXPECT_FALSE(error->isVisible());
}

TEST_F(StartupDialogGuiTest, TheWindowRefusesToCloseAndExitEndsTheProgram)
{
    ASSERT_NE(dialog, nullptr);
    // close() returns false when the close is refused. Only ExitButton ends the program, counted
    // in control.quits.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    child<QPushButton>(dialog, "ExitButton")->click();
    EXPECT_EQ(control.quits, 1);
}

} // namespace
} // namespace vantor
