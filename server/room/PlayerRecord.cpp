#include "server/room/PlayerRecord.h"

#include "protocol/FieldValues.h"

#include <algorithm>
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

void resetToIdle(std::vector<std::string>& fields)
{
    static const std::vector<std::string> idle = makeIdleFields();
    fields.resize(idle.size());
    for (std::size_t i = 0; i < idle.size(); ++i)
        fields[i].assign(idle[i]);
}

std::string formatReply(std::vector<std::string> fields)
{
    std::string text;
    formatReplyInto(fields, text);
    return text;
}

// The text is sized once and the fields are copied into it: the pull, which every player program
// makes every few seconds, spends its time on the table rather than on growing a string.
void formatReplyInto(std::vector<std::string>& fields, std::string& text)
{
    fields.resize(field::Capacity);
    const auto breaks = [](char c) { return reply::breaksField(c); };
    std::size_t length = 0;
    for (int i = field::ReplyHead + 1; i < field::PulledCount; ++i) {
        std::string& value = fields[i];
        if (std::any_of(value.begin(), value.end(), breaks)) std::erase_if(value, breaks);
        length += value.size() + 1;
    }
    const std::size_t padding = length + 2 < PaddedLength ? PaddedLength - length - 1 : 1;
    text.resize(padding + 1 + length);
    char* out = text.data();
    *out++ = 'V';
    std::memset(out, '0', padding - 1);
    out += padding - 1;
    *out++ = reply::FieldEnd;
    for (int i = field::ReplyHead + 1; i < field::PulledCount; ++i) {
        const std::string& value = fields[i];
        std::memcpy(out, value.data(), value.size());
        out += value.size();
        *out++ = reply::FieldEnd;
    }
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
