#pragma once

#include "platform/Timer.h"
#include "platform/WindowModel.h"
#include "table/tick/TableContext.h"

#include <string>
#include <string_view>

namespace vantor {

// Sending table talk from the talk panel. A remark is this player's name (field 19), " : " and
// the typed text, cut to its first 76 characters; it is written into field 162 with field 161 set
// to "1", pushed on channel 13 and then channel 12, and the send button and input box stay
// disabled until the room answers with a talk block (talk state "2", delivered by the tick's talk
// delivery, which enables them again). A room that never answers must not leave the talk dead:
// after AnswerWaitSeconds of the answer timer the input is enabled again, keeping the typed line.
// Picking a canned comment copies it into the input box; Enter in the input box sends.
class TableTalk
{
public:
    static constexpr std::size_t RemarkLimit = 76;
    static constexpr int AnswerWaitSeconds = 30;
    static constexpr const char* CloseImage = "TalkClose";
    static constexpr const char* TalkMenuItem = "MenuTableTalk";

    explicit TableTalk(TableContext& context);

    // The close image of the talk panel (the panel and its list come with the window's frame).
    static void addControls(WindowModel& form);
    // The remark sent for a typed text: name, " : ", text, at most RemarkLimit characters; "|",
    // carriage returns and line feeds are dropped, since they would break the table record.
    static std::string remarkText(std::string_view name, std::string_view typed);

    // The answer timer (one second), which the window's renderer runs.
    Timer& answerTimer() { return m_answerTimer; }

    // "&Table Talk" and toolbar button 5 show the panel; the close image hides it and the marker.
    void showPanel();
    void closePanel();
    // Copies the canned comment chosen into the input box.
    void pickComment();
    // Sends the input box as a remark; an empty input box sends nothing.
    void send();

    // The talk panel's own controls: true when control was one of them and was handled.
    bool click(const std::string& control);
    bool keyPress(const std::string& control, int key);

private:
    void answerTick();

    TableContext& m_context;
    Timer m_answerTimer;
    int m_waited = 0;
};

} // namespace vantor
