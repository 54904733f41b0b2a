#include "table/history/HandHistory.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace vantor {

namespace {
const std::string kEmpty;

// The group of the history text that follows its n-th "-" (n from 1), up to the next "-" and at
// most `length` characters; empty when the text has fewer dashes. Taking the group only (not a
// fixed count of characters) keeps a missing group (no own hole cards, no evaluation entry) from
// spilling dashes and the next group's codes into the card fields.
std::string_view groupAfterDash(std::string_view text, int n, std::size_t length)
{
    std::size_t position = std::string_view::npos;
    std::size_t from = 0;
    for (int i = 0; i < n; ++i) {
        position = text.find('-', from);
        if (position == std::string_view::npos) return {};
        from = position + 1;
    }
    const std::string_view rest = text.substr(from);
    return rest.substr(0, std::min(length, rest.find('-')));
}

// Fills consecutive card fields with the two-character codes of a group.
void fillCards(std::array<std::string, HandHistory::Fields>& hand, int firstField, std::string_view group,
               int count)
{
    for (int i = 0; i < count && 2 * static_cast<std::size_t>(i) < group.size(); ++i)
        hand[static_cast<std::size_t>(firstField - 1 + i)] =
            std::string(group.substr(2 * static_cast<std::size_t>(i), 2));
}
} // namespace

const std::string& HandHistory::field(int hand, int field) const
{
    if (hand < 1 || hand > Hands || field < 1 || field > Fields) return kEmpty;
    return m_hands[static_cast<std::size_t>(hand - 1)][static_cast<std::size_t>(field - 1)];
}

void HandHistory::store(const Recorded& recorded)
{
    for (int k = Hands - 1; k >= 1; --k)
        m_hands[static_cast<std::size_t>(k)] = std::move(m_hands[static_cast<std::size_t>(k - 1)]);
    auto& hand = m_hands[0];
    hand = {};

    for (std::size_t i = 0; i < recorded.descriptions.size(); ++i)
        hand[40 + i] = recorded.descriptions[i];
    hand[45] = recorded.pot;
    hand[46] = recorded.historyText;
    hand[47] = recorded.endTime;

    const std::string_view text = recorded.historyText;
    const std::size_t firstDash = text.find('-');
    fillCards(hand, 1, text.substr(0, std::min<std::size_t>(10, firstDash)), 5);
    if (firstDash == std::string_view::npos) return;
    fillCards(hand, 6, groupAfterDash(text, 1, 4), 2);
    if (!recorded.riverDealt) return;
    fillCards(hand, 8, groupAfterDash(text, 2, 10), 5);
    fillCards(hand, 13, groupAfterDash(text, 3, 4), 2);
    fillCards(hand, 15, groupAfterDash(text, 4, 10), 5);
}

std::string formatEndTime(const std::tm& time)
{
    char text[96];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %02d-%02d-%04d", time.tm_hour, time.tm_min, time.tm_sec,
                  time.tm_mon + 1, time.tm_mday, time.tm_year + 1900);
    return text;
}

} // namespace vantor
