/*
 * Owns the table window's model, record, link, state and every tick step, and wires them together
 * through one shared context. It also hands the window's events to the parts that handle them. The
 * constructor builds all controls and registers the timers. load resets state and control places
 * before a table is shown, and DataLogIN loads the seat plates once an own seat is known. click
 * offers a name to the talk sender, the video and the menus first, then to the side controls, the
 * exit, the history window and the monitor rows. Anything left goes to the hand.
 */
#include "view/window/TableWindow.h"

#include "protocol/Pages.h"
#include "table/TableControls.h"
#include "view/window/TableFrame.h"

namespace vantor {

namespace {

// A function-local static built on first use and shared by every window that passes no clock.
const Clock& systemClock()
{
    static const SystemClock clock;
    return clock;
}

// "MonitorRow(7)" gives 7; any other name gives 0.
int monitorRow(const std::string& control)
{
    const std::string prefix = std::string(controls::MonitorRows) + "(";
    // The prefix and closing parenthesis are required. An empty name fails the prefix test before
    // back() is read.
    if (control.rfind(prefix, 0) != 0 || control.back() != ')') return 0;
    const std::string digits = control.substr(prefix.size(), control.size() - prefix.size() - 1);
    // One or two digits only, so "MonitorRow(123)" and "MonitorRow()" give 0. "MonitorRow(0)" also
    // gives 0, which callers treat as no row.
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

} // namespace

TableWindow::TableWindow(HttpConnection& pullConnection, HttpConnection& pushConnection,
                         HttpConnection& lobbyConnection, SoundPlayer& soundPlayer,
                         ProgramFolder programFolder, const Clock* clock)
    : m_form("Form1", "Vantor Poker", Twips{0, 0, tablesize::Wide, tablesize::Height}),
      m_link(m_record, pullConnection, pushConnection, m_faultWindow),
      m_sounds(soundPlayer, programFolder, m_state.SoundsMuted),
      m_timers(TableTimers::Handlers{[this] { m_tick.onTimer(); }, [this] { ++m_state.FaceCounter; },
                                     [this] { m_hand.dealAnimationTick(); },
                                     [this] { m_hand.betClockTick(); },
                                     [this] { m_showdown.showdownTimerTick(); }}),
      m_context{m_record, m_form, m_link, m_state, m_values, m_lobby, m_sounds, m_timers},
      m_historyWindow(m_cardLookup, clock ? *clock : systemClock()), m_transfer(m_context), m_talk(m_context),
      m_motion(m_context), m_peeks(m_context), m_chips(m_context), m_indicator(m_context),
      m_changeLogout(m_context), m_boards(m_context), m_pot(m_context), m_cards(m_context), m_hand(m_context),
      m_showdown(m_context, m_historyWindow, m_cardLookup),
      m_seats(m_context, &m_boards.tables(), pullConnection, std::move(programFolder)),
      m_reset(m_context), m_steps{m_transfer,  m_talk,         m_motion, m_peeks, m_chips,
                                  m_indicator, m_changeLogout, m_boards, m_pot,   m_cards,
                                  m_hand,      m_showdown,     m_seats,  m_reset},
      m_tick(m_context, m_steps), m_exit(m_context), m_rows(m_context, lobbyConnection),
      m_talkSender(m_context), m_video(m_context), m_menus(m_context, m_talkSender, m_video)
{
    // The steps and the tick are built after the context, so their addresses are filled in only
    // here.
    m_context.steps = &m_steps;
    m_context.tick = &m_tick;
    m_form.centred = false;
    m_form.events = this;
    addTableFrameControls(m_form);
    // The five table timers and the talk sender's answer timer are registered with the form.
    for (Timer* timer : {&m_timers.Timer3, &m_timers.Timer6, &m_timers.DealTimer, &m_timers.BetClockTimer,
                         &m_timers.ShowdownTimer, &m_talkSender.answerTimer()})
        m_form.addTimer(*timer);
}

TableWindow::~TableWindow()
{
    // Clears the event target so the form no longer calls into a window that is being destroyed.
    m_form.events = nullptr;
}

void TableWindow::load()
{
    // The per-hand timers stop. The face counter is zeroed before Timer6, whose handler increments
    // it, starts.
    m_timers.DealTimer.setEnabled(false);
    m_timers.BetClockTimer.setEnabled(false);
    m_timers.ShowdownTimer.setEnabled(false);
    m_state.TableActive = 0;
    m_timers.Timer3.setEnabled(true);
    m_state.FaceCounter = 0;
    m_timers.Timer6.setEnabled(true);

    m_form.place = Twips{0, 0, tablesize::Wide, tablesize::Height};
    auto moveTo = [this](const char* name, int left, int top) {
        Control& control = m_form[name];
        control.place.left = left;
        control.place.top = top;
    };
    // The boards at the top of the table stand between the two top seats' plates.
    moveTo(controls::TableMonitor, 4680, -30);
    moveTo(controls::EvaluationPanel, 4680, 0);
    Control& evaluation = m_form[controls::EvaluationPanel];
    evaluation.place.height = 1890;
    Control& bottom = m_form[controls::EvaluationBottom];
    // Pins the bottom picture to the panel's lower edge: with height 1890 and a bottom of height
    // h, its top is 1890 - h.
    bottom.place.top = evaluation.place.height - bottom.place.height;
    moveTo(controls::TalkPanel, 5550, -30);
    moveTo(controls::InvitePanel, 4260, -30);
    moveTo(controls::NoticePanel, 4290, 0);

    m_state.DealSeen = 0;
    m_state.HandDealt = 0;
    m_state.MotionHold = 0;
    m_state.DealTick = 0;
    m_state.SitOutMode = 0;
    m_state.LiveDealerFlag = 0;
    m_state.DealerVideoFlag = 0;
    m_state.ChipViewMode = 0;

    // The homes of the other seats' first cards; position 4, the own seat, is skipped.
    const int backs[9][2] = {{11160, 330}, {12555, 2160}, {12735, 4620}, {11385, 7140}, {0, 0},
                             {3540, 7170}, {2115, 4695},  {2265, 2325},  {3345, 300}};
    for (int p = 0; p < 9; ++p)
        if (p != 4) moveTo(controls::at(controls::FirstCards, p).c_str(), backs[p][0], backs[p][1]);

    m_form[controls::FeltwiseLabel].visible = true;
    m_form[controls::CannedComments].items = cannedComments();
    m_reset.ClearTheTable();
    m_historyWindow.place(m_form.place);
    m_state.Peeking = 0;
    m_state.TableActive = 0;

    // Restores the large board card layout, whatever size the toolbar switch left behind.
    const int boardLefts[5] = {4845, 5985, 7095, 8205, 9330};
    for (int i = 0; i < 5; ++i) {
        Control& card = m_form[controls::at(controls::BoardCards, i)];
        card.place.width = 1035;
        card.place.height = 1365;
        card.place.left = boardLefts[i];
    }
    m_form.touch();
}

void TableWindow::DataLogIN()
{
    const int own = m_record.ownSeat();
    // Each position's plate takes the picture of the plate index seatIndexAtPosition gives for it.
    // Without an own seat the plates keep their pictures, but the table is still marked active.
    if (own != 0) {
        for (int p = 0; p < 9; ++p)
            m_form[controls::at(controls::SeatPlates, p)].picture =
                m_form[controls::at(controls::PlatePictures, seatIndexAtPosition(p, own))].picture;
        m_form.touch();
    }
    m_state.TableActive = 1;
}

void TableWindow::applySizeRule()
{
    m_form.place.height = tablesize::Height;
    // The visible arrow decides the width: the narrow arrow shows while the window is narrow.
    m_form.place.width = m_form[controls::NarrowArrow].visible ? tablesize::Narrow : tablesize::Wide;
    m_form.touch();
}

void TableWindow::activated()
{
    m_state.AtTable = 1;
    Control& browser = m_form[controls::Browser];
    browser.text = "http://" + m_link.login().KeyHost + std::string(page::BrandingCharity);
    browser.visible = true;
    m_form.touch();
}

void TableWindow::click(const std::string& control)
{
    // The first handler that claims the name ends the dispatch.
    if (m_talkSender.click(control) || m_video.click(control) || m_menus.click(control)) return;
    // The side-controls callback is optional; when it reports the name handled, the model is
    // touched.
    if (m_sideControls && m_sideControls(control)) {
        m_form.touch();
    } else if (control == controls::QuitGameItem) {
        m_exit.quitGame();
    } else if (control == controls::CountdownPanel) {
        m_exit.leaveByCountdownPanel();
    } else if (control == controls::CountdownLabel) {
        m_exit.leaveByCountdownLabel();
    } else if (control == Showdown::HistoryMenuItem) {
        m_historyWindow.open(m_form.place);
    } else if (const int row = monitorRow(control)) {
        m_rows.select(row);
    } else {
        m_hand.click(control);
    }
}

void TableWindow::changed(const std::string& control)
{
    m_hand.changed(control);
}

void TableWindow::mousePress(const std::string& control)
{
    m_hand.mousePress(control);
}

void TableWindow::mouseRelease(const std::string& control)
{
    m_hand.mouseRelease(control);
}

void TableWindow::keyPress(const std::string& control, int key)
{
    m_talkSender.keyPress(control, key);
}

void TableWindow::windowKeyPress(int key)
{
    m_hand.actionKey(key);
}

void TableWindow::playStateChange(const std::string& control, int state)
{
    // Play-state changes from any other control are ignored.
    if (control == videoctl::LiveVideo) m_video.playStateChange(state);
}

void TableWindow::doubleClick(const std::string& control)
{
    // A double click on a monitor row lists that row's seated players.
    if (const int row = monitorRow(control)) m_rows.listSeatedPlayers(row);
}

} // namespace vantor
