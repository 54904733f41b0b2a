/*
 * Builds three windows as window models and opens them by setting their place and contents, then
 * touching the model after each change. The help window points its browser at the room's player
 * manual, and the league window at a given page placed relative to the lobby. The about window
 * shows the installed version, read from the program folder each time it opens.
 */
#include "services/InfoWindows.h"

#include "platform/TextFile.h"
#include "protocol/signing/VersionOrder.h"
#include "services/MakerRequests.h"

namespace vantor {

HelpWindow::HelpWindow() : m_model(Name, Caption, {0, 0, 12000, 9000})
{
    m_model.events = this;
    m_model.centred = false;
    m_model.add(Browser, ControlKind::Browser, {0, 0, 12000, 9000});
}

void HelpWindow::openCentred(const Twips& over, const std::string& roomIp)
{
    // Centres by offset: over {1000, 500, 14000, 10000} gives left 1000 + (14000 - 12000) / 2 =
    // 2000 and top 500 + (10000 - 9000) / 2 = 1000; an over narrower than this window gives a
    // negative offset.
    m_model.place.left = over.left + (over.width - m_model.place.width) / 2;
    m_model.place.top = over.top + (over.height - m_model.place.height) / 2;
    navigate(roomIp);
}

void HelpWindow::openAt(int left, int top, const std::string& roomIp)
{
    m_model.place.left = left;
    m_model.place.top = top;
    navigate(roomIp);
}

void HelpWindow::navigate(const std::string& roomIp)
{
    Control& browser = m_model[Browser];
    browser.visible = true;
    browser.text = sidetext::playerManualUrl(roomIp);
    m_model.visible = true;
    m_model.touch();
}

LeagueWindow::LeagueWindow() : m_model(Name, Caption, {0, 0, 11400, 8400})
{
    m_model.events = this;
    m_model.centred = false;
    m_model.topmost = true;
    m_model.add(Browser, ControlKind::Browser, {0, 0, 11400, 8400});
}

void LeagueWindow::open(const Twips& lobby, const std::string& leaguePageUrl)
{
    m_model.place.left = lobby.left + RightOfLobby;
    m_model.place.top = lobby.top + BelowLobby;
    m_model.topmost = true;
    Control& browser = m_model[Browser];
    browser.visible = true;
    browser.text = leaguePageUrl;
    m_model.visible = true;
    m_model.touch();
}

void LeagueWindow::close()
{
    // Closing an already hidden window does nothing, so onClosed runs once for each time the
    // window is shown and then hidden.
    if (!m_model.visible) return;
    m_model.visible = false;
    m_model.touch();
    if (onClosed) onClosed();
}

bool LeagueWindow::closeRequested()
{
    close();
    return true;
}

AboutWindow::AboutWindow(const ProgramFolder& folder)
    : m_folder(folder), m_model(Name, Caption, {0, 0, 5640, 4320})
{
    m_model.events = this;
    m_model.centred = true;
    m_model.backColor = 0x0D5C3A;
    m_model.add(Picture, ControlKind::Picture, {240, 240, 5160, 3120}).picture = "about";
    Control& version = m_model.add(Version, ControlKind::Label, {240, 3540, 5160, 360});
    version.foreColor = 0xFFFFFF;
    version.bold = true;
}

void AboutWindow::open()
{
    // A line that is no version number ("1.3") says nothing about the program.
    const std::string installed = textfile::readFirstLine(m_folder.resolve(VersionFile));
    m_model[Version].text =
        "Version : " + (signing::isVersionNumber(installed) ? installed : std::string("unknown"));
    m_model.visible = true;
    m_model.touch();
}

void AboutWindow::click(const std::string& control)
{
    // Only the picture closes the window; clicks on any other control are ignored.
    if (control != Picture) return;
    m_model.visible = false;
    m_model.touch();
}

} // namespace vantor
