// The player program: builds the windows and connections and runs the Qt event loop.
//   VantorPoker [--folder DIR] [--screenshots DIR]
// --folder names the program folder (default: the folder of the executable); --screenshots walks a
// new player's path (invitation, registration, lobby, a seat at a table) and draws each window on
// the way into DIR/<window>.png, then the side windows (lock box, avatars, help, league, about and
// the table's invite panel) with what each says when it refuses, then ends (for documentation and
// visual checks).
#include "apps/PlayerMain.h"
#include "lobby/LobbyControls.h"
#include "lobby/PlayerProgram.h"
#include "ui/WindowRenderer.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

bool saveWindow(vantor::WindowRenderer& renderer, const std::string& window, const std::string& path)
{
    renderer.syncAll();
    QApplication::processEvents();
    if (renderer.grab(window).save(QString::fromStdString(path))) {
        std::printf("%s\n", path.c_str());
        return true;
    }
    std::fprintf(stderr, "VantorPoker: cannot save %s\n", path.c_str());
    return false;
}

// Walks a new player's path through the windows as the player would (invitation, registration
// and its password page, the locked lobby, the unlocked lobby after one working tick, a seat at
// the table of row 1) and draws each window on the way, then the add-a-room window.
int saveScreenshots(vantor::PlayerProgram& program, vantor::WindowRenderer& renderer,
                    const std::string& folder)
{
    QDir().mkpath(QString::fromStdString(folder));
    const std::string password = "demo";
    int failures = 0;
    const auto save = [&](const std::string& window, const std::string& file) {
        if (!saveWindow(renderer, window, folder + "/" + file + ".png")) ++failures;
    };
    const auto act = [&](vantor::WindowModel& model, const std::function<void(vantor::WindowEvents&)>& step) {
        renderer.dispatch([&] {
            if (model.events) step(*model.events);
        });
    };

    vantor::WindowModel& dialog = program.startupDialog().model();
    if (dialog.visible) {
        save("Dialog", "Dialog");
        dialog["NicknameText"].text = "Demo Player";
        dialog["AcceptCheck"].value = 1;
        act(dialog, [](vantor::WindowEvents& events) {
            events.click("AcceptCheck");
            events.click("EnterButton");
        });
        vantor::WindowModel& registration = program.registrationWindow().model();
        if (registration.visible) {
            save("Form12", "Form12");
            registration["PasswordText"].text = password;
            registration["ConfirmText"].text = password;
            registration["PermissionCheck"].value = 1;
            act(registration, [](vantor::WindowEvents& events) {
                events.click("PermissionCheck");
                events.click("ContinueButton");
            });
        }
    }

    // The web views load their pages in the background: give them a moment before drawing.
    const auto settle = [] {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    vantor::WindowModel& lobby = program.lobbyWindow().model();
    if (lobby.visible) {
        settle(); // the room's page behind the lobby
        save("Form2", "Form2-locked");
        lobby[vantor::lobbyctl::PasswordBox].text = password;
        act(lobby, [](vantor::WindowEvents& events) { events.changed(vantor::lobbyctl::PasswordBox); });
        if (vantor::TableWindow* table = program.tableWindow()) {
            renderer.dispatch([table] {
                table->state().TickCount = table->state().PullInterval;
                table->tick().onTimer();
            });
        }
        settle();
        save("Form2", "Form2");
        act(lobby, [](vantor::WindowEvents& events) {
            events.click(vantor::lobbyctl::row(0));
            events.click(vantor::lobbyctl::TakeSeat);
        });
        if (vantor::TableWindow* table = program.tableWindow(); table && table->form().visible) {
            // One working tick at the table fills its table monitor.
            renderer.dispatch([table] {
                table->state().TickCount = table->state().PullInterval;
                table->tick().onTimer();
            });
            settle(); // the room's page in the right-hand column
            save("Form1", "Form1");
        }
    }

    // The side windows, opened as the lobby's tabs and buttons and the table's menu open them,
    // with what each says when it refuses.
    if (vantor::TableWindow* table = program.tableWindow(); table && table->form().visible) {
        renderer.dispatch([&program] { program.openInviteFriend(); });
        save("Form1", "Form1-invite");
        vantor::WindowModel& form = table->form();
        const auto invite = [&](const std::string& own) {
            form[vantor::InviteFriend::FriendEmail].text = "friend@example.com";
            form[vantor::InviteFriend::OwnName].text = own;
            form[vantor::InviteFriend::FriendName].text = "Ben";
            act(form, [](vantor::WindowEvents& events) { events.click(vantor::InviteFriend::SendButton); });
        };
        const auto another = [&] {
            act(form, [](vantor::WindowEvents& events) { events.click(vantor::InviteFriend::SendAnother); });
        };
        invite("Demo: see evil.example");
        save("Form1", "Form1-invite-name");
        another();
        // The maker takes a few invitations to one address a day, then says so.
        for (int sent = 0; sent < 10; ++sent) {
            invite("Demo");
            if (form[vantor::InviteFriend::ResultLabel].text.rfind("Thank you", 0) != 0) break;
            another();
        }
        save("Form1", "Form1-invite-limit");
        act(form, [](vantor::WindowEvents& events) { events.click(vantor::InviteFriend::Done); });
    }
    vantor::WindowModel& lockBox = program.lockBoxWindow().model();
    const auto lockBoxClick = [&](const char* control) {
        act(lockBox, [control](vantor::WindowEvents& events) { events.click(control); });
    };
    renderer.dispatch([&program] { program.openLockBox(false); });
    save("Form11", "Form11-register");
    const std::pair<int, const char*> typed[] = {
        {0, "Demo"}, {2, "Player"}, {10, "1990"}, {15, "demo@player.example"}};
    for (const auto& [box, text] : typed)
        lockBox[vantor::LockBoxWindow::box(box)].text = text;
    lockBoxClick(vantor::LockBoxWindow::RegisterButton);
    save("Form11", "Form11-register-refused");
    lockBox[vantor::LockBoxWindow::box(10)].text = "04/12/1990";
    lockBoxClick(vantor::LockBoxWindow::RegisterButton);
    save("Form11", "Form11");
    lockBoxClick(vantor::LockBoxWindow::DepositButton);
    save("Form11", "Form11-deposit");
    lockBoxClick(vantor::LockBoxWindow::WithdrawButton);
    lockBox[vantor::LockBoxWindow::ZelleTo].text = "555 123 4567";
    lockBox[vantor::LockBoxWindow::Amount].text = "99999";
    lockBoxClick(vantor::LockBoxWindow::SendWithdraw);
    save("Form11", "Form11-withdraw-refused");
    lockBox[vantor::LockBoxWindow::Amount].text = "25";
    lockBoxClick(vantor::LockBoxWindow::SendWithdraw);
    save("Form11", "Form11-withdraw");
    renderer.dispatch([&lockBox] { lockBox.visible = false; });

    // The avatar selector: a slot with a text file named like a picture, one with a picture the
    // room is asked to take, and an empty one.
    const std::filesystem::path notes = program.folder().resolve("avatars\\notes.jpg");
    std::filesystem::create_directories(notes.parent_path());
    std::ofstream(notes) << "a text file with a picture's name\n";
    const std::filesystem::path face = program.folder().resolve("avatars\\face.jpg");
    QImage picture(96, 96, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    picture.save(QString::fromStdString(face.string()), "JPG");
    std::ofstream(program.folder().resolve("PokerFaces.txt")) << notes.string() << ";\r\n"
                                                              << face.string() << ";\r\n;\r\n;\r\n;\r\n;\r\n";
    renderer.dispatch([&program] { program.openAvatarWindow(false); });
    save("Form14", "Form14");
    vantor::WindowModel& avatars = program.avatarSelector().model();
    const auto avatarClick = [&](const std::string& control) {
        act(avatars, [control](vantor::WindowEvents& events) { events.click(control); });
    };
    avatarClick(vantor::AvatarSelector::sendButton(2));
    save("Form14", "Form14-empty-slot");
    avatarClick(vantor::AvatarSelector::sendButton(0));
    save("Form14", "Form14-not-a-picture");
    avatarClick(vantor::AvatarSelector::sendButton(1));
    save("Form14", "Form14-no-uploads"); // the screenshot room takes no avatar pictures
    renderer.dispatch([&program] { program.openAvatarWindow(true); });
    save("Form3", "Form3");
    renderer.dispatch([&program] { program.openHelp(); });
    settle();
    save("Form53", "Form53");
    renderer.dispatch([&program] { program.openLeague(); });
    settle();
    save("Form15", "Form15");
    renderer.dispatch([&program] { program.openAbout(); });
    save("frmAbout", "frmAbout");

    program.openAddRoom("Demo Player");
    save("Form7", "Form7");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path folder;
    std::string screenshots;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
            folder = argv[++i];
        } else if (!std::strcmp(argv[i], "--screenshots") && i + 1 < argc) {
            screenshots = argv[++i];
        } else {
            std::fprintf(stderr, "usage: VantorPoker [--folder DIR] [--screenshots DIR]\n");
            return 2;
        }
    }
    if (folder.empty()) folder = vantor::ProgramFolder::executableFolder();

    return vantor::runPlayerProgram(argc, argv, folder,
                                    [&screenshots](vantor::PlayerProgram& program,
                                                   vantor::WindowRenderer& renderer) -> std::optional<int> {
                                        if (screenshots.empty()) return std::nullopt;
                                        return saveScreenshots(program, renderer, screenshots);
                                    });
}
