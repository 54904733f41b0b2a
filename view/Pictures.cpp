#include "view/Pictures.h"

namespace vantor::pictures {
namespace {

// family + "/" + index when the index lies within low..high, else the empty text.
std::string numbered(const char* family, int index, int low, int high)
{
    if (index < low || index > high) return {};
    return std::string(family) + "/" + std::to_string(index);
}

} // namespace

std::string card(int index)
{
    return numbered("card", index, 0, cardCount - 1);
}
std::string cardBack()
{
    return card(cardBackIndex);
}

std::string table(int variant)
{
    return numbered("table", variant, 0, tableVariantCount - 1);
}
std::string tablePlain()
{
    return table(0);
}
std::string tableLit(int position)
{
    return position >= 0 && position <= 8 ? table(position + 1) : std::string();
}

std::string chips(int digit)
{
    return numbered("chip", digit, 0, 9);
}
std::string potDigit(int digit)
{
    return numbered("digit", digit, 0, 9);
}
std::string seatPlate(int seat)
{
    return numbered("plate", seat, 1, 9);
}
std::string marker(int kind)
{
    return numbered("marker", kind, DealerMarker, CombinedMarker);
}

std::string foldPlate()
{
    return "fold";
}
std::string silhouette()
{
    return "silhouette";
}
std::string actedMarker()
{
    return "acted";
}
std::string winnerHighlight()
{
    return "highlight";
}
std::string chipView()
{
    return "chipview";
}

std::string dealerStatus(int index)
{
    return numbered("status", index, 0, dealerStatusCount - 1);
}
std::string progressFrame(int frame)
{
    return numbered("progress", frame, 1, 3);
}
std::string progressBoard()
{
    return "progressboard";
}
std::string winnerBackdrop(std::string_view gameKind)
{
    return gameKind == "C" ? "winner/cash" : "winner/practice";
}

std::string actionButton(int index)
{
    return numbered("action", index, 0, actionButtonCount - 1);
}
std::string sitOutButton()
{
    return "button/sitout";
}
std::string sitOutBadge()
{
    return "badge/sitout";
}
std::string timeBankButton()
{
    return "button/timebank";
}
std::string preselection(bool on)
{
    return on ? "preselect/1" : "preselect/0";
}
std::string minimumBetWarning()
{
    return "warning/minimum";
}
std::string tableLimitWarning()
{
    return "warning/limit";
}

std::string toolbarButton(int index)
{
    return numbered("toolbar", index, 0, toolbarButtonCount - 1);
}
std::string leftArrow()
{
    return "arrow/left";
}
std::string rightArrow()
{
    return "arrow/right";
}
std::string turnPointer()
{
    return "pointer";
}
std::string videoFrame()
{
    return "videoframe";
}

std::string boardHeader()
{
    return "board/header";
}
std::string monitorHeading()
{
    return "board/monitor";
}
std::string evaluationBottom()
{
    return "board/evaluation";
}
std::string noticePanel()
{
    return "notice";
}

std::string lobbyTab(LobbyTab tab, bool highlighted)
{
    std::string key = tab == LobbyTab::LockBox ? "tab/lockbox" : "tab/league";
    return highlighted ? key + "/lit" : key;
}

std::string lobbyBackground()
{
    return "background/lobby";
}
std::string tableBackground()
{
    return "background/table";
}

std::vector<std::string> allKeys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < cardCount; ++i)
        keys.push_back(card(i));
    for (int v = 0; v < tableVariantCount; ++v)
        keys.push_back(table(v));
    for (int d = 0; d <= 9; ++d)
        keys.push_back(chips(d));
    for (int d = 0; d <= 9; ++d)
        keys.push_back(potDigit(d));
    for (int s = 1; s <= 9; ++s)
        keys.push_back(seatPlate(s));
    for (int k = DealerMarker; k <= CombinedMarker; ++k)
        keys.push_back(marker(k));
    for (const auto& key : {foldPlate(), silhouette(), actedMarker(), winnerHighlight(), chipView()})
        keys.push_back(key);
    for (int i = 0; i < dealerStatusCount; ++i)
        keys.push_back(dealerStatus(i));
    for (int f = 1; f <= 3; ++f)
        keys.push_back(progressFrame(f));
    keys.push_back(progressBoard());
    keys.push_back(winnerBackdrop("C"));
    keys.push_back(winnerBackdrop("P"));
    for (int i = 0; i < actionButtonCount; ++i)
        keys.push_back(actionButton(i));
    for (const auto& key : {sitOutButton(), sitOutBadge(), timeBankButton(), preselection(false),
                            preselection(true), minimumBetWarning(), tableLimitWarning()})
        keys.push_back(key);
    for (int i = 0; i < toolbarButtonCount; ++i)
        keys.push_back(toolbarButton(i));
    for (const auto& key : {leftArrow(), rightArrow(), turnPointer(), videoFrame(), boardHeader(),
                            monitorHeading(), evaluationBottom(), noticePanel()})
        keys.push_back(key);
    for (auto tab : {LobbyTab::LockBox, LobbyTab::League}) {
        keys.push_back(lobbyTab(tab, false));
        keys.push_back(lobbyTab(tab, true));
    }
    keys.push_back(lobbyBackground());
    keys.push_back(tableBackground());
    return keys;
}

std::optional<int> keyIndex(std::string_view key, std::string_view family, int low, int high)
{
    if (key.size() <= family.size() + 1 || key.substr(0, family.size()) != family ||
        key[family.size()] != '/')
        return std::nullopt;
    const std::string_view digits = key.substr(family.size() + 1);
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

} // namespace vantor::pictures
