// Plays a hand at a room server's practice table with the table window drawn offscreen and saves
// the window at the moments a player looks at: after the deal, the own cards peeked at, the own
// cards with "Show my cards face up" chosen (Form1-faceup.png), the player's turn, the Fold
// button's tool tip naming its key (Form1-keys.png), the amount entry after a typed bet, the
// showdown and the winners list; then the
// hand history window with that hand. Then it opens the talk panel and sends a line (Form1-talk.png
// once the room has delivered it), opens the "&Help" menu (Form1-menus.png), plays the live
// dealer's video from the camera button of the toolbar (Form1-video.png) and last draws the
// network fault window of a room that went away (Form9.png).
//   TableScreenshots ADDRESS DIR
// ADDRESS is the room server's "ip:port" (room 00113 of a server started with --demo, where
// computer players sit at the practice table and a live dealer is offered); DIR receives the
// pictures. At each turn the player calls, so the hand goes on to the showdown. Ends with 0 when all
// thirteen pictures were saved, 1 when something did not get there in time.
//
// A grab draws a window's widgets but neither its open menu or tool tip (windows of their own) nor
// the video surface; they are drawn into the picture at their places: the menu and the tool tip by
// their own grabs, the video by the last frame that reached the player's video sink.
#include "lobby/RegistrationRequests.h"
#include "platform/CurlConnection.h"
#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/betting/BettingAmount.h"
#include "table/betting/BettingControls.h"
#include "ui/VideoHost.h"
#include "ui/WindowRenderer.h"
#include "ui/WindowWidget.h"
#include "view/LiveVideo.h"
#include "view/window/TableMenus.h"
#include "view/window/TableWindow.h"

#include <QApplication>
#include <QDir>
#include <QMediaPlayer>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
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
    vantor::WindowRenderer renderer([&table] {
        return std::vector<vantor::WindowModel*>{&table.form(), &table.faultWindow().model(),
                                                 &table.historyWindow().window()};
    });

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
    const auto save = [&](const char* name, const char* window = "Form1") {
        renderer.syncAll();
        QApplication::processEvents();
        const std::string path = out + "/" + name + ".png";
        if (renderer.grab(window).save(QString::fromStdString(path))) {
            std::printf("%s\n", path.c_str());
            ++saved;
        }
    };
    // The tool tip of a control as the mouse resting on it shows it, drawn below the control.
    const auto saveToolTip = [&](const std::string& control) {
        renderer.syncAll();
        QWidget* window = renderer.window("Form1");
        QWidget* widget = renderer.control("Form1", control);
        if (!window || !widget || widget->toolTip().isEmpty()) return;
        const QPoint below(widget->width() / 2, widget->height() + 4);
        QToolTip::showText(widget->mapToGlobal(below), widget->toolTip(), widget);
        QApplication::processEvents();
        QWidget* tip = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
        if (!tip) return;
        QPixmap picture = renderer.grab("Form1");
        QPainter painter(&picture);
        painter.drawPixmap(widget->mapTo(window, below), tip->grab());
        painter.end();
        QToolTip::hideText();
        const std::string path = out + "/Form1-keys.png";
        if (picture.save(QString::fromStdString(path))) {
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
            // Holding the mouse on the own cards shows their faces.
            const std::string card = vantor::controls::at(vantor::controls::FirstCards, 4);
            renderer.dispatch([&] { table.mousePress(card); });
            save("Form1-peek");
            renderer.dispatch([&] { table.mouseRelease(card); });
            // "Show my cards face up": the faces without a press.
            renderer.dispatch([&] { table.setCardsFaceUp(true); });
            save("Form1-faceup");
            renderer.dispatch([&] { table.setCardsFaceUp(false); });
        }
        if (dealSaved && table.timers().BetClockTimer.enabled()) {
            if (++turnSeconds == 3) {
                if (!turnSaved) {
                    save("Form1-turn");
                    saveToolTip(vantor::handctl::at(vantor::handctl::ActionButtons, vantor::handctl::Fold));
                    // A bet typed into the amount box: both boxes and the caption follow it.
                    renderer.dispatch([&] {
                        const vantor::TransferValues& v = table.values();
                        form[vantor::handctl::BetAmount].text = std::to_string(
                            vantor::betting::amountOf(v.ToCall) + 2 * vantor::betting::amountOf(v.MinBet));
                        table.changed(vantor::handctl::BetAmount);
                    });
                    save("Form1-amount");
                }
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
    // After the hand: the talk panel with a line sent, the "&Help" menu open, the dealer's video.
    enum class Extra
    {
        Idle,
        Talk,
        Menus,
        Video,
        Done
    };
    Extra extra = Extra::Idle;
    const std::string line = "Nice hand, well played!";
    int extraSeconds = 0;
    QImage lastFrame;
    QTimer extras;
    QObject::connect(&extras, &QTimer::timeout, [&] {
        vantor::WindowModel& form = table.form();
        if (extra == Extra::Talk) {
            // A pull a second until the room has delivered the line.
            if (++extraSeconds % 10 != 0) return;
            renderer.dispatch([&] {
                table.state().TickCount = table.state().PullInterval;
                table.tick().onTimer();
            });
            const auto& items = form[vantor::controls::TalkList].items;
            if (std::find(items.begin(), items.end(), "Newcomer : " + line) != items.end()) {
                save("Form1-talk");
                extra = Extra::Menus;
                extraSeconds = 0;
            } else if (form[vantor::controls::TalkInput].enabled) {
                // Delivered, but a new hand in the same pull cleared the list: say it again.
                renderer.dispatch([&] {
                    form[vantor::controls::TalkInput].text = line;
                    table.click(vantor::controls::TalkSend);
                });
            }
        } else if (extra == Extra::Menus) {
            renderer.syncAll();
            QWidget* window = renderer.window("Form1");
            auto* bar = window->findChild<QMenuBar*>();
            QAction* help = nullptr;
            for (QAction* action : bar->actions())
                if (action->objectName() == QLatin1String(vantor::menuctl::Help)) help = action;
            QMenu* menu = help ? help->menu() : nullptr;
            if (menu) {
                const QPoint at = bar->mapTo(window, bar->actionGeometry(help).bottomLeft());
                menu->popup(window->mapToGlobal(at));
                QApplication::processEvents();
                QPixmap picture = renderer.grab("Form1");
                QPainter painter(&picture);
                painter.drawPixmap(at, menu->grab());
                painter.end();
                const std::string path = out + "/Form1-menus.png";
                if (picture.save(QString::fromStdString(path))) {
                    std::printf("%s\n", path.c_str());
                    ++saved;
                }
                menu->hide();
            }
            renderer.dispatch(
                [&] { table.click(vantor::WindowModel::indexed(vantor::menuctl::Toolbar, 4)); });
            if (auto* host =
                    qobject_cast<vantor::VideoHost*>(renderer.control("Form1", vantor::videoctl::LiveVideo));
                host && host->player()) {
                // With the timer as context the frames arrive on this thread, and the connection
                // ends with the timer, before lastFrame does (the player plays on until exit).
                QObject::connect(host->player()->videoSink(), &QVideoSink::videoFrameChanged, &extras,
                                 [&lastFrame](const QVideoFrame& frame) {
                                     if (frame.isValid()) lastFrame = frame.toImage();
                                 });
            }
            extra = Extra::Video;
        } else if (extra == Extra::Video) {
            // A second and a half into the video, its frame is drawn where the player shows it.
            if (++extraSeconds < 15 || (lastFrame.isNull() && extraSeconds < 100)) return;
            QWidget* video = renderer.control("Form1", vantor::videoctl::LiveVideo);
            QPixmap picture = renderer.grab("Form1");
            if (video && video->isVisible()) {
                QPainter painter(&picture);
                const QRect place(video->mapTo(renderer.window("Form1"), QPoint(0, 0)), video->size());
                painter.drawImage(
                    place, lastFrame.scaled(place.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
                painter.end();
                const std::string path = out + "/Form1-video.png";
                if (picture.save(QString::fromStdString(path))) {
                    std::printf("%s\n", path.c_str());
                    ++saved;
                }
            }
            extra = Extra::Done;
            // The room goes away: its address now leads nowhere, and two pulls fail.
            renderer.dispatch([&] {
                table.link().login().KeyHost = "127.0.0.1:1/QFX003-00113";
                for (int i = 0; i < 2; ++i) {
                    table.state().TickCount = table.state().PullInterval;
                    table.tick().onTimer();
                }
            });
            save("Form9", "Form9");
            QApplication::exit(0);
        }
    });
    QTimer winners;
    QObject::connect(&winners, &QTimer::timeout, [&] {
        if (extra == Extra::Idle && showdownSaved && !table.timers().ShowdownTimer.enabled()) {
            winners.stop();
            save("Form1-winners");
            renderer.dispatch([&] { table.click(vantor::Showdown::HistoryMenuItem); });
            save("Form10", "Form10");
            renderer.dispatch([&] {
                table.click(vantor::WindowModel::indexed(vantor::menuctl::Toolbar, 5));
                table.form()[vantor::controls::TalkInput].text = line;
                table.click(vantor::controls::TalkSend);
            });
            extra = Extra::Talk;
            extras.start(100);
        }
    });
    winners.start(100);
    QTimer::singleShot(std::chrono::minutes(4), [] { QApplication::exit(1); });
    app.exec();
    return saved == 13 ? 0 : 1;
}
