#pragma once

#include <QPainter>
#include <QRectF>

#include <string_view>

namespace vantor::art {

// Button pictures: "action/0" to "action/5" (QUIT TABLE, FOLD, CHECK, BET / RAISE, CALL, ALL IN),
// "button/sitout" (SIT OUT), "button/timebank" (TIME BANK), "badge/sitout", the pre-selection
// boxes "preselect/0" (off) and "preselect/1" (on), the warnings "warning/minimum" (Minimum bet
// required) and "warning/limit" (Bet exceeds table limit), and the lobby tabs "tab/lockbox",
// "tab/league" with their highlighted "/lit" forms. Returns false for a key of another family.
bool drawButtonPicture(QPainter& painter, std::string_view key, const QRectF& area);

} // namespace vantor::art
