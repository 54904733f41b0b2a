/*
 * Sends table talk and waits for the room's answer. `send` builds the remark from field 19 and the
 * input box through `remarkText`, writes the talk state and line into the record, pushes the line
 * channel and then the state channel, and locks the send button and input box. The answer timer
 * that `send` starts runs `answerTick` once a second. It stops as soon as the talk delivery has
 * enabled the input again, or it unlocks the input itself once the wait runs out. `click` and
 * `keyPress` route the panel's own controls to these methods.
 */
#include "table/talk/TableTalk.h"

#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"
#include "table/TableControls.h"

namespace vantor {

namespace {
// Key code 13 is the carriage return that the Enter key produces.
constexpr int EnterKey = 13;
}

// The answer timer is built with a 1000 ms period but stays off until `send` enables it.
TableTalk::TableTalk(TableContext& context)
    : m_context(context), m_answerTimer("TalkAnswerTimer", 1000, [this] { answerTick(); })
{}

void TableTalk::addControls(WindowModel& form)
{
    // A window that already has the close image keeps it, so calling this twice adds no duplicate.
    if (form.has(CloseImage)) return;
    Control& close = form.add(CloseImage, ControlKind::Picture, {4170, 30, 270, 270});
    close.parent = controls::TalkPanel;
    close.picture = "closemark";
}

std::string TableTalk::remarkText(std::string_view name, std::string_view typed)
{
    std::string remark = std::string(name) + " : " + std::string(typed);
    // Cleaning runs before the cut, so the limit applies to the text that is actually sent. The
    // length comes from `utf8PrefixLength` rather than a plain byte count.
    reply::makeFieldSafe(remark);
    remark.resize(reply::utf8PrefixLength(remark, RemarkLimit));
    return remark;
}

void TableTalk::showPanel()
{
    WindowModel& form = m_context.form;
    // Opening talk this way always hides the invite panel.
    form[controls::TalkPanel].visible = true;
    form[controls::InvitePanel].visible = false;
    form.touch();
}

void TableTalk::closePanel()
{
    WindowModel& form = m_context.form;
    form[controls::TalkPanel].visible = false;
    form[controls::TalkMarker].visible = false;
    form.touch();
}

void TableTalk::pickComment()
{
    WindowModel& form = m_context.form;
    const Control& canned = form[controls::CannedComments];
    // A negative selection, or one at or past the item count, copies nothing.
    if (canned.value < 0 || canned.value >= static_cast<int>(canned.items.size())) return;
    form[controls::TalkInput].text = canned.items[static_cast<std::size_t>(canned.value)];
    form.touch();
}

void TableTalk::send()
{
    WindowModel& form = m_context.form;
    Control& input = form[controls::TalkInput];
    // A disabled input means a remark is still waiting for its answer, so pressing Enter again
    // cannot send twice.
    if (input.text.empty() || !input.enabled) return;
    const std::string remark = remarkText(m_context.record[field::Nickname], input.text);

    TableRecord& record = m_context.record;
    // Both fields are written before either push, and the line goes out before the state.
    record.set(field::TalkState, std::string(talkState::Sent));
    record.set(field::TalkLine, remark);
    m_context.link.DataPush(channel::TalkLine);
    m_context.link.DataPush(channel::TalkState);

    form[controls::TalkSend].enabled = false;
    input.enabled = false;
    form[controls::TalkMarker].visible = false;
    form.touch();
    // The count restarts so that each send gets the full wait.
    m_waited = 0;
    m_answerTimer.setEnabled(true);
}

void TableTalk::answerTick()
{
    WindowModel& form = m_context.form;
    Control& input = form[controls::TalkInput];
    // The talk delivery has enabled the input again: the room answered.
    if (input.enabled) {
        m_answerTimer.setEnabled(false);
        return;
    }
    // With AnswerWaitSeconds at 30, the 30th tick without an answer reaches the unlock below.
    if (++m_waited < AnswerWaitSeconds) return;
    m_answerTimer.setEnabled(false);
    // The typed line is left in the box, so it can be sent again.
    input.enabled = true;
    form[controls::TalkSend].enabled = true;
    form.touch();
}

bool TableTalk::click(const std::string& control)
{
    if (control == controls::TalkSend) {
        send();
    } else if (control == controls::CannedComments) {
        pickComment();
    } else if (control == CloseImage) {
        closePanel();
    } else if (control == TalkMenuItem) {
        showPanel();
    } else {
        return false;
    }
    return true;
}

bool TableTalk::keyPress(const std::string& control, int key)
{
    if (control != controls::TalkInput || key != EnterKey) return false;
    send();
    return true;
}

} // namespace vantor
