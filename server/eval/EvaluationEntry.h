#pragma once

#include "server/eval/Card.h"

#include <string>

namespace vantor::server {

// One hand evaluation as the room server writes it into the evaluations field of the table record (the
// field holds the entries one after another, each followed by "-"). Positions from 1, L = length:
//   1..8      ranking key: the hand value as 8 decimal digits (text order is strength order)
//   9..       rank pattern: rank characters separated by "\" (each group's rank once, then the kickers;
//             five ranks for flushes and high cards; only the top rank for straights)
//   then      ":" and the hand text: "Cards", "One Pair", "Two Pair", "Three of kind", "Full House",
//             "Four of a Kind", "Flush H suited", for straights " High Stright" (so the top rank stands
//             three characters before it) and " High Stright Flush H suited"; a flush text ends with
//             the flush suit letter and " suited", so the suit is the first of the body's last 8
//   L-13..L-10 the owner's two hole card codes
//   L-9..L    trailer: the five board card codes
// The body (all but the last 14 characters) contains no "-" and no "\" after the pattern. Example, nines
// full of kings for hole cards 9H KD on the board KH 9S 2C 9D 4H: "069345289\K:Full House9HKDKH9S2C9D4H".
// Cards of a rank are picked by the player program in the order of board then hole cards, so every rank
// in the pattern names a group that the seven cards hold, and the flush suit is spelled out.
std::string evaluationEntry(const Card board[5], const Card hole[2]);

} // namespace vantor::server
