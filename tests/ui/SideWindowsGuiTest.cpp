// The side windows drawn offscreen and used through real Qt input, against a real VantorRoom, a
// real VantorMaker and a local SMTP sink: the lock box's registration and withdrawal and the
// table's invitation arrive as mails; help, league, about and the avatar windows open and close
// as the player would see them; an avatar sent by one player program becomes that player's face
// in a second player program at the same table.
#include "lobby/LobbyControls.h"
#include "lobby/PasswordFile.h"
#include "lobby/PlayerProgram.h"
#include "services/AvatarPromotion.h"
#include "services/AvatarSelector.h"
#include "services/InfoWindows.h"
#include "services/InviteFriend.h"
#include "services/LockBoxWindow.h"
#include "table/TableControls.h"
#include "ui/WindowRenderer.h"
#include "ui/WindowWidget.h"
#include "view/SeatDisplayControls.h"

#include "support/MakerServer.h"
#include "support/ProgramRig.h"
#include "support/RoomServer.h"
#include "support/SmtpSink.h"
#include "support/TempFolder.h"
#include "support/UnusedAddress.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "QtInput.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vantor {
namespace {

using namespace std::chrono_literals;
using test::typeKeys;

constexpr const char* Password = "Green felt 7";

// The file dialog as a test drives it: it hands out the file it was given and notes each call.
class ChosenFile final : public FileChooser
{
public:
    std::string chooseFile(const std::filesystem::path& folder, const std::string& filter) override
    {
        asked.emplace_back(folder.string() + "|" + filter);
        return file;
    }
    std::string file;
    std::vector<std::string> asked;
};

// One registered player's program on a real program folder, drawn by its own renderer.
struct LivePlayer : test::ProgramRig
{
    LivePlayer(const test::RoomServer& server, const std::string& nickname,
               const std::vector<std::string>& settings)
    {
        player = server.registerPlayer("00113", nickname);
        const std::string host = server.host("00113");
        folder.write("Rm-PtoP-QFX003-00113-0.keys",
                     player.id + "\r\n" + player.pn + "\r\n" + player.pp + "\r\n" + host + "\r\n");
        folder.write("TRVXuniverse.txt", host + "\r\n");
        folder.write("TRVXcurUni.txt", host + "\r\n");
        EXPECT_FALSE(PasswordFile(ProgramFolder(folder.path())).write(Password).empty());
        std::string lines = "UpdateServer=" + test::unusedAddress() + "\r\n";
        for (const std::string& line : settings)
            lines += line + "\r\n";
        folder.write("VantorSettings.txt", lines);
    }

    // Starts the program, types the password into the lobby and runs one working tick.
    void startUnlocked()
    {
        buildLive();
        renderer =
            std::make_unique<WindowRenderer>([this] { return program->windows(); },
                                             [this](const std::string& w) { return program->ownerOf(w); });
        program->start();
        renderer->syncAll();
        typeKeys(control<QLineEdit>("Form2", lobbyctl::PasswordBox), QString::fromLatin1(Password));
        workingTick();
    }

    void workingTick()
    {
        renderer->dispatch([this] {
            TableWindow& table = *program->tableWindow();
            table.state().TickCount = table.state().PullInterval;
            table.tick().onTimer();
        });
    }

    // Takes a seat at the practice table of row 1 with the lobby's own controls.
    void takeSeat()
    {
        test::clickOn(control<QWidget>("Form2", "TableRow(0)"));
        control<QPushButton>("Form2", lobbyctl::TakeSeat)->click();
        workingTick();
    }

    // The rendered control of that name and type; a test failure (and null) when there is none.
    template <typename T> T* control(const std::string& window, const std::string& name)
    {
        T* widget = qobject_cast<T*>(renderer->control(window, name));
        if (!widget) ADD_FAILURE() << "no such control drawn: " << window << "." << name;
        return widget;
    }
    QWidget* window(const std::string& name) { return renderer->window(name); }
    bool shown(const std::string& name)
    {
        QWidget* widget = window(name);
        return widget && widget->isVisible();
    }

    test::RegisteredPlayer player;
    std::unique_ptr<WindowRenderer> renderer;
};

std::vector<std::string> makerSettings(const test::MakerServer& maker)
{
    return {"MakerAddress=" + maker.url(""), "LeagueEmail=lockbox@pellion-league.example"};
}

TEST(SideWindowsGuiTest, ALockBoxRegistrationAWithdrawalAndAnInvitationTypedInArriveAsMails)
{
    if (!test::ensureWidgetApplication())
        GTEST_SKIP() << "another test made a QGuiApplication without widgets";
    test::SmtpSink sink;
    test::MakerServer maker({"SmtpUrl=" + sink.url(), "RetryFirstSeconds=1", "RetryMaxSeconds=2"});
    test::RoomServer server;
    LivePlayer anna(server, "Anna", makerSettings(maker));
    anna.startUnlocked();
    ASSERT_TRUE(anna.shown("Form2"));

    // The lock box tab opens the registration form of a player who is not verified yet.
    test::clickOn(anna.control<QWidget>("Form2", lobbyctl::LockBoxTab));
    ASSERT_TRUE(anna.shown("Form11"));
    EXPECT_EQ(anna.window("Form11")->windowTitle().toStdString(), LockBoxWindow::RegistrationCaption);
    EXPECT_FALSE(anna.control<QWidget>("Form11", LockBoxWindow::DepositFrame)->isVisible());
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::box(0)), QStringLiteral("Anna"));
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::box(2)), QStringLiteral("Berg"));
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::box(10)), QStringLiteral("1990"));
    anna.control<QPushButton>("Form11", LockBoxWindow::RegisterButton)->click();
    EXPECT_EQ(anna.window("Form11")->windowTitle().toStdString(), LockBoxWindow::VerifiedCaption);
    EXPECT_TRUE(anna.control<QWidget>("Form11", LockBoxWindow::DepositFrame)->isVisible());
    EXPECT_EQ(anna.folder.read("AgeVerify.txt").substr(0, 8), "Verified");

    // A withdrawal order: the Zelle-to number and the amount typed, the drawer id filled in.
    anna.control<QPushButton>("Form11", LockBoxWindow::WithdrawButton)->click();
    ASSERT_TRUE(anna.control<QWidget>("Form11", LockBoxWindow::WithdrawPanel)->isVisible());
    auto* drawerBox = anna.control<QPlainTextEdit>("Form11", LockBoxWindow::DrawerId);
    ASSERT_NE(drawerBox, nullptr);
    const std::string drawerId = drawerBox->toPlainText().toStdString();
    EXPECT_EQ(drawerId.rfind("Anna-003-00113-", 0), 0u) << drawerId;
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::ZelleTo), QStringLiteral("555 123 4567"));
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::Amount), QStringLiteral("250"));
    anna.control<QPushButton>("Form11", LockBoxWindow::SendWithdraw)->click();
    EXPECT_EQ(anna.control<QLabel>("Form11", LockBoxWindow::WithdrawMessage)->text().toStdString(),
              LockBoxWindow::WithdrawReceived);
    EXPECT_TRUE(anna.control<QLineEdit>("Form11", LockBoxWindow::ZelleTo)->text().isEmpty());

    // Closing gives the lobby's tab back its normal state.
    anna.control<QPushButton>("Form11", LockBoxWindow::CloseButton)->click();
    EXPECT_FALSE(anna.shown("Form11"));
    EXPECT_FALSE(anna.program->lobbyWindow().lockBoxOpen());
    EXPECT_EQ(anna.program->lobbyWindow().model()[lobbyctl::LockBoxTab].picture, "tab/lockbox");

    // At the table, the invite panel sends an invitation naming the room.
    anna.takeSeat();
    ASSERT_TRUE(anna.shown("Form1"));
    anna.renderer->dispatch([&anna] { anna.program->openInviteFriend(); });
    ASSERT_TRUE(anna.control<QWidget>("Form1", InviteFriend::Panel)->isVisible());
    typeKeys(anna.control<QLineEdit>("Form1", InviteFriend::FriendEmail), QStringLiteral("bob@example.com"));
    typeKeys(anna.control<QLineEdit>("Form1", InviteFriend::OwnName), QStringLiteral("Anna"));
    typeKeys(anna.control<QLineEdit>("Form1", InviteFriend::FriendName), QStringLiteral("Bob"));
    anna.control<QPushButton>("Form1", InviteFriend::SendButton)->click();
    ASSERT_TRUE(anna.control<QWidget>("Form1", InviteFriend::ResultPanel)->isVisible());
    const QString result = anna.control<QLabel>("Form1", InviteFriend::ResultLabel)->text();
    EXPECT_FALSE(result.isEmpty());
    EXPECT_NE(result.toStdString(), InviteFriend::MailServerError);
    EXPECT_FALSE(anna.control<QPushButton>("Form1", InviteFriend::SendButton)->isEnabled());
    anna.control<QPushButton>("Form1", InviteFriend::Done)->click();
    EXPECT_FALSE(anna.control<QWidget>("Form1", InviteFriend::Panel)->isVisible());

    const auto mails = sink.waitForMails(3, 30s);
    ASSERT_EQ(mails.size(), 3u) << maker.log();
    EXPECT_EQ(mails[0].recipients, "lockbox@pellion-league.example");
    EXPECT_EQ(mails[0].header("Subject"), "Lock box registration Anna-Berg-1990");
    EXPECT_EQ(mails[1].recipients, "lockbox@pellion-league.example");
    EXPECT_EQ(mails[1].header("Subject"), "Withdraw order " + drawerId);
    EXPECT_NE(mails[1].body().find("Zelle to and amount: 555 123 4567-250"), std::string::npos)
        << mails[1].body();
    EXPECT_EQ(mails[2].recipients, "bob@example.com");
    EXPECT_EQ(mails[2].header("Subject"), "Anna invites you to a Vantor Poker Room");
    EXPECT_NE(mails[2].body().find("Hello Bob,"), std::string::npos) << mails[2].body();
    EXPECT_NE(mails[2].body().find("Room: QFX003-00113"), std::string::npos) << mails[2].body();
}

TEST(SideWindowsGuiTest, HelpLeagueAboutAndTheAvatarWindowsOpenAndCloseAsThePlayerUsesThem)
{
    if (!test::ensureWidgetApplication())
        GTEST_SKIP() << "another test made a QGuiApplication without widgets";
    test::MakerServer maker;
    test::RoomServer server;
    LivePlayer anna(server, "Anna", makerSettings(maker));
    anna.startUnlocked();

    // Help: the room's player manual in the help window.
    anna.control<QPushButton>("Form2", lobbyctl::HelpButton)->click();
    ASSERT_TRUE(anna.shown("Form53"));
    EXPECT_EQ(anna.window("Form53")->windowTitle().toStdString(), HelpWindow::Caption);
    EXPECT_EQ(anna.program->helpWindow().model()[HelpWindow::Browser].text,
              "http://" + server.host("00113").substr(0, server.host("00113").size() - 13) +
                  "/QXplayermanual");
    anna.window("Form53")->close();
    anna.renderer->syncAll();
    EXPECT_FALSE(anna.shown("Form53"));

    // League: the tab opens the maker's league page and closes it again.
    test::clickOn(anna.control<QWidget>("Form2", lobbyctl::LeagueTab));
    ASSERT_TRUE(anna.shown("Form15"));
    EXPECT_EQ(anna.window("Form15")->windowTitle().toStdString(), LeagueWindow::Caption);
    EXPECT_EQ(anna.program->leagueWindow().model()[LeagueWindow::Browser].text,
              maker.url("/pellion/digital"));
    EXPECT_EQ(anna.program->lobbyWindow().model()[lobbyctl::LeagueTab].picture, "tab/league/lit");
    test::clickOn(anna.control<QWidget>("Form2", lobbyctl::LeagueTab));
    EXPECT_FALSE(anna.shown("Form15"));
    EXPECT_EQ(anna.program->lobbyWindow().model()[lobbyctl::LeagueTab].picture, "tab/league");
    // Opened again and closed by its own close box, the tab goes back to normal too.
    test::clickOn(anna.control<QWidget>("Form2", lobbyctl::LeagueTab));
    ASSERT_TRUE(anna.shown("Form15"));
    anna.window("Form15")->close();
    anna.renderer->syncAll();
    EXPECT_FALSE(anna.shown("Form15"));
    EXPECT_FALSE(anna.program->lobbyWindow().leagueOpen());
    EXPECT_EQ(anna.program->lobbyWindow().model()[lobbyctl::LeagueTab].picture, "tab/league");

    // About shows the installed version; a click on its picture closes it.
    anna.folder.write("version.txt", "1.3\r\n");
    anna.renderer->dispatch([&anna] { anna.program->openAbout(); });
    ASSERT_TRUE(anna.shown("frmAbout"));
    EXPECT_EQ(anna.control<QLabel>("frmAbout", AboutWindow::Version)->text(),
              QStringLiteral("Version : 1.3"));
    test::clickOn(anna.control<QWidget>("frmAbout", AboutWindow::Picture));
    EXPECT_FALSE(anna.shown("frmAbout"));

    // The avatar button opens the selector; "NEED HELP?" the promotion, whose picture leads back.
    anna.control<QPushButton>("Form2", lobbyctl::AvatarButton)->click();
    ASSERT_TRUE(anna.shown("Form14"));
    EXPECT_EQ(anna.window("Form14")->windowTitle().toStdString(), AvatarSelector::Caption);
    test::clickOn(anna.control<QWidget>("Form14", AvatarSelector::NeedHelp));
    ASSERT_TRUE(anna.shown("Form3"));
    EXPECT_EQ(anna.window("Form3")->windowTitle().toStdString(), AvatarPromotion::Caption);
    test::clickOn(anna.control<QWidget>("Form3", AvatarPromotion::Picture));
    EXPECT_FALSE(anna.shown("Form3"));
    EXPECT_TRUE(anna.shown("Form14"));
}

// A small real JPEG of one colour.
void writeJpeg(const std::filesystem::path& path, QRgb colour)
{
    std::filesystem::create_directories(path.parent_path());
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPG"));
}

TEST(SideWindowsGuiTest, AnAvatarSentByOnePlayerIsHisFaceInTheOtherPlayersProgram)
{
    if (!test::ensureWidgetApplication())
        GTEST_SKIP() << "another test made a QGuiApplication without widgets";
    test::RoomServer server(true, {"--ftp-port", "0"});
    ASSERT_GT(server.ftpPort(), 0);
    const std::vector<std::string> settings{"MakerAddress=" + test::unusedAddress(),
                                            "FtpPort=" + std::to_string(server.ftpPort())};
    LivePlayer anna(server, "Anna", settings);
    LivePlayer bert(server, "Bert", settings);
    ChosenFile chooser;
    anna.files = &chooser;
    writeJpeg(anna.folder / "avatars" / "red.jpg", qRgb(200, 20, 20));
    chooser.file = (anna.folder / "avatars" / "red.jpg").string();
    anna.startUnlocked();
    bert.startUnlocked();
    anna.takeSeat();
    bert.takeSeat();
    ASSERT_TRUE(anna.shown("Form1"));
    ASSERT_TRUE(bert.shown("Form1"));

    // Anna picks the picture for the first slot and sends it.
    anna.control<QPushButton>("Form2", lobbyctl::AvatarButton)->click();
    ASSERT_TRUE(anna.shown("Form14"));
    test::clickOn(anna.control<QWidget>("Form14", AvatarSelector::slotPicture(0)));
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(anna.program->avatarSelector().model()[AvatarSelector::slotPath(0)].text, chooser.file);
    anna.control<QPushButton>("Form14", AvatarSelector::sendButton(0))->click();
    auto* sent = anna.control<QLabel>("Form14", AvatarSelector::SentLabel);
    ASSERT_TRUE(sent->isVisible());
    EXPECT_EQ(sent->text().toStdString(), AvatarSelector::SentText);
    EXPECT_EQ(anna.folder.read("HomeAvatar.txt").substr(0, chooser.file.size()), chooser.file);
    EXPECT_EQ(anna.program->lobbyWindow().model()[lobbyctl::PlayerPicture].picture, "file:" + chooser.file);

    // Bert's next face pass fetches it as Anna's face.
    bert.workingTick();
    bert.renderer->dispatch([&bert] { bert.program->tableWindow()->steps().seats.AmPokerFaces(); });
    TableWindow& table = *bert.program->tableWindow();
    const int annaSeat = std::stoi(anna.program->tableWindow()->record()[field::OwnSeat]);
    const int position = displayPositionOfSeat(annaSeat, table.record().ownSeat());
    const Control& face = table.form()[seatctl::at(seatctl::Faces, position)];
    ASSERT_TRUE(face.visible);
    ASSERT_EQ(face.picture.rfind("file:", 0), 0u) << face.picture;
    std::ifstream uploaded(anna.folder / "avatars" / "red.jpg", std::ios::binary);
    std::ifstream fetched(face.picture.substr(5), std::ios::binary);
    const std::string sentBytes((std::istreambuf_iterator<char>(uploaded)), {});
    const std::string seenBytes((std::istreambuf_iterator<char>(fetched)), {});
    EXPECT_EQ(seenBytes, sentBytes);
    // What Bert sees at Anna's place is the red picture.
    auto* faceLabel = bert.control<QLabel>("Form1", seatctl::at(seatctl::Faces, position));
    ASSERT_NE(faceLabel, nullptr);
    ASSERT_TRUE(faceLabel->isVisible());
    const QImage seen = faceLabel->grab().toImage();
    const QRgb middle = seen.pixel(seen.width() / 2, seen.height() / 2);
    EXPECT_GT(qRed(middle), 150);
    EXPECT_LT(qGreen(middle), 80);
}

} // namespace
} // namespace vantor
