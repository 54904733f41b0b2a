// The side windows drawn offscreen and used through real Qt input, against a real VantorRoom, a
// real VantorMaker and a local SMTP sink: the lock box's registration and withdrawal and the
// table's invitation arrive as mails; help, league, about and the avatar windows open and close
// as the player would see them; an avatar sent by one player program becomes that player's face
// in a second player program at the same table.
#include "lobby/LobbyControls.h"
#include "lobby/PasswordFile.h"
#include "lobby/PlayerProgram.h"
#include "platform/CurlConnection.h"
#include "services/AvatarPromotion.h"
#include "services/AvatarSelector.h"
#include "services/InfoWindows.h"
#include "services/InviteFriend.h"
#include "services/LockBoxWindow.h"
#include "table/TableControls.h"
#include "ui/QtFileChooser.h"
#include "ui/QtPictureConverter.h"
#include "ui/WindowRenderer.h"
#include "ui/WindowWidget.h"
#include "view/SeatDisplayControls.h"

#include "support/MakerServer.h"
#include "support/ProgramRig.h"
#include "support/RoomServer.h"
#include "support/SmtpSink.h"
#include "support/TempFolder.h"
#include "support/UnusedAddress.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "QtInput.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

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
    return {"MakerAddress=" + maker.url(""), "MakerAccessId=" + maker.accessId(),
            "LeagueEmail=lockbox@pellion-league.example"};
}

QString labelText(LivePlayer& player, const std::string& window, const std::string& name)
{
    auto* label = player.control<QLabel>(window, name);
    return label ? label->text() : QString();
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
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::box(1)), QStringLiteral("Maria"));
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::box(2)), QStringLiteral("Berg"));
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::box(10)), QStringLiteral("1990"));
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::box(15)), QStringLiteral("anna@mail.example"));
    QTest::mouseClick(anna.control<QPushButton>("Form11", LockBoxWindow::RegisterButton), Qt::LeftButton);
    // A birth year alone is no date of birth: nothing is sent, the drawer stays locked.
    EXPECT_TRUE(labelText(anna, "Form11", LockBoxWindow::RegisterMessage)
                    .startsWith("Please enter your date of birth"));
    EXPECT_EQ(anna.window("Form11")->windowTitle().toStdString(), LockBoxWindow::RegistrationCaption);
    EXPECT_FALSE(std::filesystem::exists(anna.folder / "AgeVerify.txt"));
    auto* birth = anna.control<QLineEdit>("Form11", LockBoxWindow::box(10));
    QTest::keyClick(birth, Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(birth, Qt::Key_Backspace);
    typeKeys(birth, QStringLiteral("04/12/1990"));
    ASSERT_EQ(birth->text(), QStringLiteral("04/12/1990"));
    QTest::mouseClick(anna.control<QPushButton>("Form11", LockBoxWindow::RegisterButton), Qt::LeftButton);
    EXPECT_EQ(anna.window("Form11")->windowTitle().toStdString(), LockBoxWindow::VerifiedCaption)
        << labelText(anna, "Form11", LockBoxWindow::RegisterMessage).toStdString();
    EXPECT_TRUE(anna.control<QWidget>("Form11", LockBoxWindow::DepositFrame)->isVisible());
    EXPECT_EQ(anna.folder.read("AgeVerify.txt").substr(0, 8), "Verified");

    // A withdrawal order: the Zelle-to number and the amount typed, the drawer id filled in.
    anna.control<QPushButton>("Form11", LockBoxWindow::WithdrawButton)->click();
    ASSERT_TRUE(anna.control<QWidget>("Form11", LockBoxWindow::WithdrawPanel)->isVisible());
    auto* drawerBox = anna.control<QPlainTextEdit>("Form11", LockBoxWindow::DrawerId);
    ASSERT_NE(drawerBox, nullptr);
    const std::string drawerId = drawerBox->toPlainText().toStdString();
    EXPECT_EQ(drawerId.rfind("Anna-003-00113-", 0), 0u) << drawerId;
    const std::string playerId = anna.player.id.substr(0, 6);
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::ZelleTo), QStringLiteral("555 123 4567"));
    typeKeys(anna.control<QLineEdit>("Form11", LockBoxWindow::Amount), QStringLiteral("250"));
    QTest::mouseClick(anna.control<QPushButton>("Form11", LockBoxWindow::SendWithdraw), Qt::LeftButton);
    EXPECT_EQ(labelText(anna, "Form11", LockBoxWindow::WithdrawMessage).toStdString(),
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
    EXPECT_EQ(mails[0].header("Subject"), "Lock box registration 003-00113 " + playerId);
    EXPECT_NE(mails[0].body().find("Nickname: Anna\r\nPlayer id: " + playerId +
                                   "\r\nBox number: 003-00113\r\nFull name: Anna Maria Berg\r\n"
                                   "Date of birth: 1990-04-12\r\nE-mail: anna@mail.example\r\n"),
              std::string::npos)
        << mails[0].body();
    EXPECT_EQ(mails[1].recipients, "lockbox@pellion-league.example");
    EXPECT_EQ(mails[1].header("Subject"), "Withdraw order 003-00113 " + playerId);
    EXPECT_NE(mails[1].body().find("Zelle to: 555 123 4567\r\nAmount: 250\r\n"), std::string::npos)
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

// Answers the next file dialog the program opens as a player does: waits for it (Qt's own dialog,
// running its modal loop), notes the folder it opened on, types the file's name into its file name
// box (the file lies in the folder the dialog opened on) and clicks Open. A dialog that does not
// take it is cancelled after a few tries, so a failing test cannot hang.
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(const std::filesystem::path& file)
        : m_file(QString::fromStdString(file.filename().string()))
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
        m_started.start();
    }

    bool answered() const { return m_answered; }
    const std::string& folder() const { return m_folder; }
    const std::string& filter() const { return m_filter; }

private:
    void look()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible() ||
                dialog->objectName() != QLatin1String(QtFileChooser::DialogName))
                continue;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
            if (!name || !open || m_attempts >= 5) return dialog->reject(); // do not hang
            // The name box's completion list would take the click meant for Open.
            if (QWidget* popup = QApplication::activePopupWidget()) return void(popup->close());
            if (m_folder.empty()) {
                m_folder = dialog->directory().absolutePath().toStdString();
                m_filter = dialog->selectedNameFilter().toStdString();
            }
            if (!m_typed) {
                name->clear();
                typeKeys(name, m_file);
                m_typed = true;
                return;
            }
            // The dialog enables Open once it has found the typed file; then the player clicks it.
            // Still open a moment later: the click was not taken; type the path again.
            if (!open->isEnabled()) return;
            ++m_attempts;
            m_answered = true;
            m_typed = false;
            QTest::mouseClick(open, Qt::LeftButton);
            return;
        }
        if (m_answered || m_started.elapsed() > 60000) m_timer.stop();
    }

    QString m_file;
    QTimer m_timer;
    QElapsedTimer m_started;
    int m_attempts = 0;
    bool m_typed = false;
    bool m_answered = false;
    std::string m_folder;
    std::string m_filter;
};

// A picture of one colour as PNG (which the room does not take as it is), size by size.
void writePng(const std::filesystem::path& path, QRgb colour, int side)
{
    std::filesystem::create_directories(path.parent_path());
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

// A JPEG of noise, far past the room's 256 KB.
void writeLargeJpeg(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    QImage image(2400, 2400, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = qRgb(static_cast<int>(seed >> 24), static_cast<int>((seed >> 16) & 255), 40);
        }
    }
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPG", 100));
}

// Clicks a slot's picture and answers the dialog that opens with file; true when it was answered.
bool chooseInTheDialog(LivePlayer& player, int slot, const std::filesystem::path& file,
                       FileDialogAnswer** seen)
{
    auto answer = std::make_unique<FileDialogAnswer>(file);
    test::clickOn(player.control<QWidget>("Form14", AvatarSelector::slotPicture(slot)));
    player.renderer->syncAll();
    const bool answered = answer->answered();
    if (seen) *seen = answer.release();
    return answered;
}

TEST(SideWindowsGuiTest, AnAvatarChosenInTheRealDialogGoesThroughTheRoomsFtpAndIsHisFaceForTheOthers)
{
    if (!test::ensureWidgetApplication())
        GTEST_SKIP() << "another test made a QGuiApplication without widgets";
    test::RoomServer server(true, {"--ftp-port", "0"});
    // The host changed the room's FTP login: the programs carry none, they ask the room.
    std::ofstream(server.settingsFile()) << "FtpUser=host\nFtpPassword=Changed-by-the-host\n";
    server.restart();
    ASSERT_GT(server.ftpPort(), 0);
    const std::vector<std::string> settings{"MakerAddress=" + test::unusedAddress()};
    LivePlayer anna(server, "Anna", settings);
    LivePlayer bert(server, "Bert", settings);
    QtFileChooser files;
    QtPictureConverter pictures;
    anna.files = &files;
    anna.pictures = &pictures;
    // A PNG in the bundled folder "Avatars": converted to a JPEG before it goes.
    writePng(anna.folder / "Avatars" / "red.png", qRgb(200, 20, 20), 600);
    anna.startUnlocked();
    bert.startUnlocked();
    anna.takeSeat();
    bert.takeSeat();
    ASSERT_TRUE(anna.shown("Form1"));
    ASSERT_TRUE(bert.shown("Form1"));

    // Anna clicks the first slot; Qt's file dialog opens on the Avatars folder and she picks it.
    QTest::mouseClick(anna.control<QPushButton>("Form2", lobbyctl::AvatarButton), Qt::LeftButton);
    ASSERT_TRUE(anna.shown("Form14"));
    FileDialogAnswer* dialog = nullptr;
    ASSERT_TRUE(chooseInTheDialog(anna, 0, anna.folder / "Avatars" / "red.png", &dialog));
    std::unique_ptr<FileDialogAnswer> owned(dialog);
    EXPECT_EQ(std::filesystem::path(dialog->folder()), anna.folder / "Avatars");
    EXPECT_NE(dialog->filter().find("*.png"), std::string::npos) << dialog->filter();
    const std::string chosen = (anna.folder / "Avatars" / "red.png").string();
    EXPECT_EQ(anna.program->avatarSelector().model()[AvatarSelector::slotPath(0)].text, chosen);
    QTest::mouseClick(anna.control<QPushButton>("Form14", AvatarSelector::sendButton(0)), Qt::LeftButton);
    auto* sent = anna.control<QLabel>("Form14", AvatarSelector::SentLabel);
    ASSERT_TRUE(sent->isVisible());
    EXPECT_EQ(sent->text().toStdString(), AvatarSelector::SentText);
    EXPECT_EQ(anna.folder.read("HomeAvatar.txt").substr(0, chosen.size()), chosen);
    EXPECT_EQ(anna.program->lobbyWindow().model()[lobbyctl::PlayerPicture].picture, "file:" + chosen);

    // Bert's next face pass fetches it as Anna's face: a JPEG the room took, red in the middle.
    bert.workingTick();
    bert.renderer->dispatch([&bert] { bert.program->tableWindow()->steps().seats.AmPokerFaces(); });
    TableWindow& table = *bert.program->tableWindow();
    const int annaSeat = std::stoi(anna.program->tableWindow()->record()[field::OwnSeat]);
    const int position = displayPositionOfSeat(annaSeat, table.record().ownSeat());
    const Control& face = table.form()[seatctl::at(seatctl::Faces, position)];
    ASSERT_TRUE(face.visible);
    ASSERT_EQ(face.picture.rfind("file:", 0), 0u) << face.picture;
    std::ifstream fetched(face.picture.substr(5), std::ios::binary);
    const std::string seenBytes((std::istreambuf_iterator<char>(fetched)), {});
    ASSERT_GE(seenBytes.size(), 4u);
    EXPECT_EQ(seenBytes.substr(0, 3), "\xff\xd8\xff");
    EXPECT_LE(seenBytes.size(), 256u * 1024);
    auto* faceLabel = bert.control<QLabel>("Form1", seatctl::at(seatctl::Faces, position));
    ASSERT_NE(faceLabel, nullptr);
    ASSERT_TRUE(faceLabel->isVisible());
    const QImage seen = faceLabel->grab().toImage();
    const QRgb middle = seen.pixel(seen.width() / 2, seen.height() / 2);
    EXPECT_GT(qRed(middle), 150);
    EXPECT_LT(qGreen(middle), 80);
}

TEST(SideWindowsGuiTest, AvatarRefusalsSayWhyAndALargePhotoIsShrunkToWhatTheRoomTakes)
{
    if (!test::ensureWidgetApplication())
        GTEST_SKIP() << "another test made a QGuiApplication without widgets";
    test::RoomServer server(true, {"--ftp-port", "0"});
    LivePlayer anna(server, "Anna", {"MakerAddress=" + test::unusedAddress()});
    QtFileChooser files;
    QtPictureConverter pictures;
    anna.files = &files;
    anna.pictures = &pictures;
    anna.folder.write("Avatars/notes.jpg", "a text file that only has a picture's name\n");
    writeLargeJpeg(anna.folder / "Avatars" / "photo.jpg");
    ASSERT_GT(std::filesystem::file_size(anna.folder / "Avatars" / "photo.jpg"), 4u * 1024 * 1024);
    anna.startUnlocked();
    QTest::mouseClick(anna.control<QPushButton>("Form2", lobbyctl::AvatarButton), Qt::LeftButton);
    ASSERT_TRUE(anna.shown("Form14"));
    auto* label = anna.control<QLabel>("Form14", AvatarSelector::SentLabel);

    // "Send to Table" under an empty slot says what to do.
    QTest::mouseClick(anna.control<QPushButton>("Form14", AvatarSelector::sendButton(2)), Qt::LeftButton);
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->text().toStdString(), AvatarSelector::EmptySlotText);

    // A text file named .jpg is refused with its reason, and nothing reaches the room.
    ASSERT_TRUE(chooseInTheDialog(anna, 1, anna.folder / "Avatars" / "notes.jpg", nullptr));
    QTest::mouseClick(anna.control<QPushButton>("Form14", AvatarSelector::sendButton(1)), Qt::LeftButton);
    EXPECT_EQ(label->text().toStdString(), AvatarSelector::NotAPictureText);
    const std::string prefix = anna.player.id.substr(0, 6);
    CurlConnection connection(std::chrono::seconds(20));
    EXPECT_TRUE(connection.getBytes(server.url("00113", "/faces/" + prefix + ".jpg")).empty());

    // A photo of several megabytes is made small enough and taken.
    ASSERT_TRUE(chooseInTheDialog(anna, 0, anna.folder / "Avatars" / "photo.jpg", nullptr));
    QTest::mouseClick(anna.control<QPushButton>("Form14", AvatarSelector::sendButton(0)), Qt::LeftButton);
    EXPECT_EQ(label->text().toStdString(), AvatarSelector::SentText);
    const auto stored = connection.getBytes(server.url("00113", "/faces/" + prefix + ".jpg"));
    ASSERT_FALSE(stored.empty());
    EXPECT_LE(stored.size(), 256u * 1024);
    QImage face;
    ASSERT_TRUE(face.loadFromData(stored.data(), static_cast<int>(stored.size()), "JPG"));
    EXPECT_LE(std::max(face.width(), face.height()), QtPictureConverter::MaxSide);
}

TEST(SideWindowsGuiTest, TheMakersRefusalsReachThePlayerInWords)
{
    if (!test::ensureWidgetApplication())
        GTEST_SKIP() << "another test made a QGuiApplication without widgets";
    test::MakerServer maker({"InvitationsPerAddressPerDay=1"});
    test::RoomServer server;
    LivePlayer anna(server, "Anna", makerSettings(maker));
    anna.startUnlocked();
    anna.takeSeat();
    ASSERT_TRUE(anna.shown("Form1"));
    anna.renderer->dispatch([&anna] { anna.program->openInviteFriend(); });
    const auto invite = [&anna](const QString& own) {
        auto* email = anna.control<QLineEdit>("Form1", InviteFriend::FriendEmail);
        auto* name = anna.control<QLineEdit>("Form1", InviteFriend::OwnName);
        email->clear();
        name->clear();
        typeKeys(email, QStringLiteral("bob@example.com"));
        typeKeys(name, own);
        QTest::mouseClick(anna.control<QPushButton>("Form1", InviteFriend::SendButton), Qt::LeftButton);
        const std::string shown = labelText(anna, "Form1", InviteFriend::ResultLabel).toStdString();
        QTest::mouseClick(anna.control<QPushButton>("Form1", InviteFriend::SendAnother), Qt::LeftButton);
        return shown;
    };
    EXPECT_EQ(invite(QStringLiteral("Anna")), "Thank you! Your invitation to bob@example.com is on its way.");
    // The maker's 429 for the address, in words.
    EXPECT_EQ(invite(QStringLiteral("Anna")),
              "This address had its invitations for today - try again tomorrow or invite another address.");
    // A name the maker would refuse is not sent; the box takes no more than the maker does.
    EXPECT_EQ(invite(QStringLiteral("Anna: see evil.example")).rfind("Names may hold", 0), 0u);
    auto* own = anna.control<QLineEdit>("Form1", InviteFriend::OwnName);
    own->clear();
    typeKeys(own, QString(60, QChar(0x00e9)));
    EXPECT_EQ(own->text().size(), 40);
    // Only the first invitation was taken.
    const std::string listing = maker.admin({"outbox"}).output;
    EXPECT_EQ(listing.find("bob@example.com"), listing.rfind("bob@example.com")) << listing;

    // A program that was given a wrong access id is told where to get the right one.
    LivePlayer cleo(server, "Cleo", {"MakerAddress=" + maker.url(""), "MakerAccessId=not-this-makers"});
    cleo.startUnlocked();
    cleo.takeSeat();
    cleo.renderer->dispatch([&cleo] { cleo.program->openInviteFriend(); });
    typeKeys(cleo.control<QLineEdit>("Form1", InviteFriend::FriendEmail), QStringLiteral("dan@example.com"));
    QTest::mouseClick(cleo.control<QPushButton>("Form1", InviteFriend::SendButton), Qt::LeftButton);
    EXPECT_EQ(
        labelText(cleo, "Form1", InviteFriend::ResultLabel).toStdString(),
        "The mail service does not know this program's access id - ask your room host for the MakerAccessId "
        "setting.");
}

} // namespace
} // namespace vantor
