#include "server/room/PlayerRecord.h"

#include "protocol/FieldValues.h"

#include <cstring>
#include <ctime>

namespace vantor::server::record {
namespace {

// How often a program pulls while its player sits at no table.
constexpr int IdlePullSeconds = 2;

} // namespace

namespace {

std::vector<std::string> makeIdleFields()
{
    std::vector<std::string> fields(field::Capacity);
    const std::string zero = "0";
    for (int index : {field::HandCommand, field::Chips, field::Pot, field::MinimumBet, field::MaximumBet,
                      field::ToCall, field::OwnSeat, field::SeatToAct})
        fields[index] = zero;
    for (int index : {field::NoRaise, field::ResendRequest, field::Logout})
        fields[index] = flag::Clear;
    fields[field::TalkState] = talkState::Idle;
    fields[field::TurnFlag] = turnFlag::Idle;
    fields[field::ChipRefresh] = std::to_string(chipRefresh::None);
    fields[field::BoardStage] = std::to_string(boardStage::NoBoard);
    fields[field::PullInterval] = std::to_string(IdlePullSeconds);
    for (int seat = 1; seat <= field::SeatCount; ++seat) {
        fields[field::seatField(field::SeatNames, seat)] = EmptySeatName;
        fields[field::seatField(field::SeatStacks, seat)] = zero;
        fields[field::seatField(field::SeatLastBets, seat)] = zero;
        fields[field::seatField(field::SeatFaces, seat)] = zero;
        fields[field::seatField(field::SeatPeeks, seat)] = zero;
        fields[field::seatField(field::SeatCardStates, seat)] = zero;
    }
    return fields;
}

} // namespace

std::vector<std::string> idleFields()
{
    static const std::vector<std::string> idle = makeIdleFields();
    return idle;
}

// Most idle fields are empty: clearing one is cheaper than copying an empty text into it.
void resetToIdle(std::vector<std::string>& fields)
{
    static const std::vector<std::string> idle = makeIdleFields();
    fields.resize(idle.size());
    for (std::size_t i = 0; i < idle.size(); ++i) {
        if (idle[i].empty())
            fields[i].clear();
        else
            fields[i].assign(idle[i]);
    }
}

std::string formatReply(std::vector<std::string> fields)
{
    std::string text;
    formatReplyInto(fields, text);
    return text;
}

// The pull, which every player program makes every few seconds, formats its reply in one pass:
// the text is sized once and each field is copied in while it is checked for characters that
// would break a field. Only a record that holds such a character is cleaned and formatted again.
void formatReplyInto(std::vector<std::string>& fields, std::string& text)
{
    fields.resize(field::Capacity);
    std::size_t length = 0;
    for (int i = field::ReplyHead + 1; i < field::PulledCount; ++i)
        length += fields[i].size() + 1;
    const std::size_t padding = length + 2 < PaddedLength ? PaddedLength - length - 1 : 1;
    text.resize(padding + 1 + length);
    char* out = text.data();
    *out++ = 'V';
    std::memset(out, '0', padding - 1);
    out += padding - 1;
    *out++ = reply::FieldEnd;
    bool broken = false;
    for (int i = field::ReplyHead + 1; i < field::PulledCount; ++i) {
        for (const char c : fields[i]) {
            broken |= reply::breaksField(c);
            *out++ = c;
        }
        *out++ = reply::FieldEnd;
    }
    if (!broken) return;
    for (int i = field::ReplyHead + 1; i < field::PulledCount; ++i)
        reply::makeFieldSafe(fields[i]);
    formatReplyInto(fields, text);
}

std::string clockText(std::chrono::system_clock::time_point now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace vantor::server::record
