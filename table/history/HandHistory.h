#pragma once

#include <array>
#include <ctime>
#include <string>

namespace vantor {

// The last twelve hands, in memory only: 48 text fields per hand, hands and fields numbered
// from 1, hand 1 the newest. Fields 1-5 board cards, 6-7 own hole cards, 8-12 own best five
// (river only), 13-14 first winner's hole cards and 15-19 his five cards (river only), 20-40
// always empty, 41 own description line, 42-45 the hand texts of winners 1-4, 46 the pot, 47 the
// history text, 48 the end time "hh:mm:ss mm-dd-yyyy". A card field holds one card code or is
// empty.
//
// The history text lists the card codes of a hand in drawing order with "-" between the groups:
// board, own hole cards, own five (river only), then per winner "-" and his hole cards (river
// only, first four winners), and "-" followed by his five cards (river only; without a river a
// bare "-").
class HandHistory
{
public:
    static constexpr int Hands = 12;
    static constexpr int Fields = 48;
    static constexpr int CardFields = 40;

    // What a finished showdown recorded, ready to be stored as the newest hand.
    struct Recorded
    {
        std::array<std::string, 5> descriptions; // own line, winners 1-4
        std::string historyText;
        std::string pot;
        std::string endTime;
        bool riverDealt = false;
    };

    // The text of a field; empty outside 1-12 / 1-48.
    const std::string& field(int hand, int field) const;

    // Shifts every hand one place older (dropping hand 12) and stores the new hand 1: the
    // description lines, pot, history text and end time as given, and the card fields read back
    // from the history text's groups.
    void store(const Recorded& hand);

private:
    std::array<std::array<std::string, Fields>, Hands> m_hands{};
};

// The end time of a hand: time of day hh:mm:ss (24 hours), one space, date mm-dd-yyyy.
std::string formatEndTime(const std::tm& time);

} // namespace vantor
