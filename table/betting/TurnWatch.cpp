/*
 * Reads the room's view of the turn: ask pulls a fresh record into a local copy, and read checks
 * its seat to act and parses the seconds left.
 */
#include "table/betting/TurnWatch.h"

namespace vantor {

std::optional<int> TurnWatch::secondsLeft(std::string_view text)
{
    // More than four characters or any non-digit gives nothing, so the sum stays at most 9999.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int seconds = 0;
    for (const char c : text)
        seconds = seconds * 10 + (c - '0');
    return seconds;
}

TurnWatch::Answer TurnWatch::read(const TableRecord& record, int ownSeat)
{
    Answer answer;
    answer.waiting =
        ownSeat != 0 && record.ownSeat() == ownSeat && record[field::SeatToAct] == std::to_string(ownSeat);
    answer.secondsLeft = secondsLeft(record[field::TurnSecondsLeft]);
    return answer;
}

std::optional<TurnWatch::Answer> TurnWatch::ask()
{
    TableRecord now;
    if (!m_context.link.pullInto(now)) return std::nullopt;
    return read(now, m_context.record.ownSeat());
}

} // namespace vantor
