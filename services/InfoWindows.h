#pragma once

#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"

#include <functional>
#include <string>

namespace vantor {

// The help window `Form53` (" Help and FAQ"): the room's player manual in a web browser, at
// "http://" + room IP + "/QXplayermanual".
class HelpWindow final : public WindowEvents
{
public:
    static constexpr const char* Name = "Form53";
    static constexpr const char* Caption = " Help and FAQ";
    static constexpr const char* Browser = "HelpBrowser";
    // The table menu's "&User Manual" puts it this far below and right of the table's corner.
    static constexpr int MenuTop = 1500;
    static constexpr int MenuLeft = 900;

    HelpWindow();
    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }

    // Centred over the window at over (the table window; the lobby while no table is loaded).
    void openCentred(const Twips& over, const std::string& roomIp);
    // At the given place (the table menu's and toolbar's place).
    void openAt(int left, int top, const std::string& roomIp);

private:
    void navigate(const std::string& roomIp);

    WindowModel m_model;
};

// The league window `Form15` ("Pellion Poker League"): the league's page of the maker's web
// server in a web browser, placed 570 twips below and 210 right of the lobby's corner, topmost.
// Closing it calls onClosed (the lobby gives its league tab the normal picture again).
class LeagueWindow final : public WindowEvents
{
public:
    static constexpr const char* Name = "Form15";
    static constexpr const char* Caption = "Pellion Poker League";
    static constexpr const char* Browser = "LeagueBrowser";
    static constexpr int BelowLobby = 570;
    static constexpr int RightOfLobby = 210;

    LeagueWindow();
    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }

    void open(const Twips& lobby, const std::string& leaguePageUrl);
    // Closes it as its close box does.
    void close();
    std::function<void()> onClosed;

    bool closeRequested() override;

private:
    WindowModel m_model;
};

// The about window `frmAbout` ("About Vantor Poker Room"): a picture and the installed version,
// "Version : " and the first line of the program folder's "version.txt" as it is when the window
// opens (so an update shows at once), or "Version : unknown" when that line is no version number;
// centred on the screen; a click on the picture closes it.
class AboutWindow final : public WindowEvents
{
public:
    static constexpr const char* Name = "frmAbout";
    static constexpr const char* Caption = "About Vantor Poker Room";
    static constexpr const char* Picture = "AboutPicture";
    static constexpr const char* Version = "VersionLabel";
    static constexpr const char* VersionFile = "version.txt";

    explicit AboutWindow(const ProgramFolder& folder);
    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }

    void open();
    void click(const std::string& control) override;

private:
    const ProgramFolder& m_folder;
    WindowModel m_model;
};

} // namespace vantor
