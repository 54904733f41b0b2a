/*
 * Lists every picture key of the catalogue and parses numbered keys back into their index. allKeys
 * calls each naming function of the header over its full range, family by family in a fixed order,
 * giving 147 keys. keyIndex is the reverse of detail::numbered: it checks the family prefix and
 * the slash, rejects leading zeros and leaves the digit parsing and range check to plainNumber.
 */
#include "view/Pictures.h"

#include "platform/Text.h"

namespace vantor::pictures {

std::vector<std::string> allKeys()
{
    std::vector<std::string> keys;
    // 53 keys: 52 faces and the back at index 52.
    for (int i = 0; i < cardCount; ++i)
        keys.push_back(card(i));
    for (int v = 0; v < tableVariantCount; ++v)
        keys.push_back(table(v));
    for (int d = 0; d <= 9; ++d)
        keys.push_back(chips(d));
    // The same digits as the chips above, but under the "digit" family, so the keys differ.
    for (int d = 0; d <= 9; ++d)
        keys.push_back(potDigit(d));
    for (int s = 1; s <= 9; ++s)
        keys.push_back(seatPlate(s));
    // Walks the enum's values 0 to 3 as ints; this relies on the four kinds being consecutive.
    for (int k = DealerMarker; k <= CombinedMarker; ++k)
        keys.push_back(marker(k));
    for (const auto& key : {foldPlate(), silhouette(), actedMarker(), winnerHighlight(), chipView()})
        keys.push_back(key);
    for (int i = 0; i < dealerStatusCount; ++i)
        keys.push_back(dealerStatus(i));
    for (int f = 1; f <= 3; ++f)
        keys.push_back(progressFrame(f));
    keys.push_back(progressBoard());
    keys.push_back(progressLamp());
    keys.push_back(leaveButton());
    keys.push_back(winnerBackdrop("C"));
    // "P" stands for any kind other than "C", giving the practice backdrop.
    keys.push_back(winnerBackdrop("P"));
    for (int i = 0; i < actionButtonCount; ++i)
        keys.push_back(actionButton(i));
    for (const auto& key : {sitOutButton(), sitOutBadge(), timeBankButton(), preselection(false),
                            preselection(true), minimumBetWarning(), tableLimitWarning()})
        keys.push_back(key);
    for (int i = 0; i < toolbarButtonCount; ++i)
        keys.push_back(toolbarButton(i));
    for (const auto& key : {leftArrow(), rightArrow(), turnPointer(), closeMark(), videoFrame(), boardHeader(),
                            monitorHeading(), evaluationBottom(), noticePanel()})
        keys.push_back(key);
    for (auto tab : {LobbyTab::LockBox, LobbyTab::League}) {
        // Each tab gives two keys: the normal one, then the one ending in "/lit".
        keys.push_back(lobbyTab(tab, false));
        keys.push_back(lobbyTab(tab, true));
    }
    keys.push_back(lobbyBackground());
    keys.push_back(tableBackground());
    return keys;
}

std::optional<int> keyIndex(std::string_view key, std::string_view family, int low, int high)
{
    // Rejects a key no longer than the family plus its slash ("card/"), one with another prefix,
    // and one whose character after the prefix is not a slash ("cards/1" has 's' there).
    if (key.size() <= family.size() + 1 || key.substr(0, family.size()) != family ||
        key[family.size()] != '/')
        return std::nullopt;
    const std::string_view digits = key.substr(family.size() + 1);
    // A zero is refused only as the first of several digits, so "0" passes while "012" does not.
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    return plainNumber(digits, low, high);
}

} // namespace vantor::pictures
