// Plays a hand at a room server's practice table with the table window drawn offscreen and saves
// the window at four moments: after the deal, at the player's turn, at the showdown and when the
// showdown has ended with the winners list.
//   TableScreenshots ADDRESS DIR
// ADDRESS is the room server's "ip:port" (room 00113 of a server started with --demo, where
// computer players sit at the practice table); DIR receives Form1-deal.png, Form1-turn.png,
// Form1-showdown.png and Form1-winners.png. At each turn the player calls, so the hand goes on to the
// showdown. Ends with 0 when all four pictures were saved, 1 when the hand did not get there in time.
#include "lobby/RegistrationRequests.h"
#include "platform/CurlConnection.h"
#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "view/window/TableWindow.h"
#include "ui/WindowRenderer.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

class SilentSounds : public vantor::SoundPlayer
{
public:
    void play(const std::filesystem::path&) override {}
};

constexpr const char* Link = "VWTQHLPNBZ3RMMXYD55KAF";
constexpr const char* BrowserPN = "Rt59mQe";
constexpr const char* BrowserPP = "KKpw81K";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: TableScreenshots ADDRESS DIR\n");
        return 2;
    }
    const std::string address = argv[1];
    const std::string out = argv[2];
    QApplication app(argc, argv);
    QDir().mkpath(QString::fromStdString(out));
    QTemporaryDir folder;

    // Register a player the way the registration window does.
    const std::string host = address + "/QFX003-00113";
    vantor::CurlConnection registration(std::chrono::seconds(20));
    const std::string id = vantor::registration::playerIdOfReply(
        registration.getText(vantor::registration::numberUrl(host, Link)));
    if (id.empty()) {
        std::fprintf(stderr, "TableScreenshots: no registration number from %s\n", host.c_str());
        return 1;
    }
    registration.getText(vantor::registration::registerUrl(host, id, BrowserPN, BrowserPP, "Newcomer"));

    vantor::CurlConnection pull(std::chrono::seconds(20)), push(std::chrono::seconds(20)),
        lobby(std::chrono::seconds(20));
    SilentSounds sounds;
    vantor::TableWindow table(pull, push, lobby, sounds, vantor::ProgramFolder(folder.path().toStdString()));
    vantor::WindowRenderer renderer([&table] { return std::vector<vantor::WindowModel*>{&table.form()}; });

    // Bind the room and sit down at the practice table (row 1), as the lobby and the seating do.
    renderer.dispatch([&] {
        table.link().setLogin(vantor::LoginValues::fromKey(id, BrowserPN, BrowserPP, host));
        table.load();
        table.link().AmPullData(true);
        table.steps().boards.AmPlasmaUpdate();
        table.DataLogIN();
        table.seats().SelectedRow = 1;
        table.record().set(vantor::field::TablePosition, "0");
        table.link().DataPush(vantor::channel::TablePosition);
        table.state().SeatedFlag = 1;
        table.state().AtTable = 1;
        table.steps().reset.ClearTheTable();
        table.form().visible = true;
        table.form().touch();
    });

    int saved = 0;
    bool dealSaved = false, turnSaved = false, showdownSaved = false;
    int turnSeconds = 0, showdownSeconds = 0;
    const auto save = [&](const char* name) {
        renderer.syncAll();
        QApplication::processEvents();
        const std::string path = out + "/" + name + ".png";
        if (renderer.grab("Form1").save(QString::fromStdString(path))) {
            std::printf("%s\n", path.c_str());
            ++saved;
        }
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        vantor::TableState& state = table.state();
        vantor::WindowModel& form = table.form();
        const bool ownCards = form[vantor::controls::at(vantor::controls::FirstCards, 4)].visible;
        // A hand that began before the player sat down shows no names yet: wait for the next one.
        const bool named = !form["NameLabel(4)"].text.empty();
        if (!dealSaved && named && state.HandDealt == 1 && !table.timers().DealTimer.enabled() && ownCards) {
            save("Form1-deal");
            dealSaved = true;
        }
        if (dealSaved && table.timers().BetClockTimer.enabled()) {
            if (++turnSeconds == 3) {
                if (!turnSaved) save("Form1-turn");
                turnSaved = true;
                turnSeconds = 0;
                renderer.dispatch([&] {
                    table.click(vantor::handctl::at(vantor::handctl::ActionButtons, vantor::handctl::Call));
                });
            }
        }
        if (turnSaved && !showdownSaved && table.timers().ShowdownTimer.enabled() && ++showdownSeconds == 5) {
            save("Form1-showdown");
            showdownSaved = true;
        }
    });
    watch.start(1000);
    // The showdown's last second puts up the winners list until the table is cleared, which the
    // room may do at once: it is looked for ten times a second.
    QTimer winners;
    QObject::connect(&winners, &QTimer::timeout, [&] {
        if (showdownSaved && !table.timers().ShowdownTimer.enabled()) {
            save("Form1-winners");
            QApplication::exit(0);
        }
    });
    winners.start(100);
    QTimer::singleShot(std::chrono::minutes(4), [] { QApplication::exit(1); });
    app.exec();
    return saved == 4 ? 0 : 1;
}
