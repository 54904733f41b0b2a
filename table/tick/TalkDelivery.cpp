/*
 * Delivers a pulled talk block to the table window: only while the talk state waits, the block's
 * lines from talkLines are appended, the talk input reopens, and the acknowledgement fields are
 * set and pushed.
 */
#include "table/tick/TalkDelivery.h"

#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "protocol/ReplyText.h"
#include "table/TableControls.h"

namespace vantor {

std::vector<std::string> TalkDelivery::talkLines(std::string_view block)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "hi;there;tail" yields "hi" and "there"; the tail after the last ";" is never added.
    for (std::size_t end = block.find(';'); end != std::string_view::npos; end = block.find(';', start)) {
        const std::string_view message = block.substr(start, end - start);
        // The cut counts the bytes of the first 38 characters, so a 50-character message gives
        // lines of 38 and 12 characters; the second part is never split again.
        const std::size_t cut = reply::utf8PrefixLength(message, LineWidth);
        if (cut < message.size()) {
            lines.emplace_back(message.substr(0, cut));
            lines.emplace_back(message.substr(cut));
        } else {
            lines.emplace_back(message);
        }
        start = end + 1;
    }
    return lines;
}

void TalkDelivery::AmMessageBlockMT()
{
    TableRecord& record = m_context.record;
    WindowModel& form = m_context.form;
    if (record[field::TalkState] != talkState::Waiting) return;
    const std::string& block = record[field::TalkBlock];
    if (!block.empty()) {
        auto& items = form[controls::TalkList].items;
        // Checked before appending, so a long block can leave more than 40 lines.
        if (items.size() > MaximumLines) items.clear();
        form[controls::TalkMarker].visible = true;
        for (auto& line : talkLines(block))
            items.push_back(std::move(line));
    }
    form[controls::TalkSend].enabled = true;
    Control& input = form[controls::TalkInput];
    input.enabled = true;
    input.text.clear();
    form.touch();

    record.set(field::TalkState, std::string(talkState::Idle));
    record.set(field::TalkLine, std::string(talkState::DeliveredLine));
    m_context.link.DataPush(channel::TalkLine);
    m_context.link.DataPush(channel::TalkState);
}

} // namespace vantor
