#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The player's copy of the table record: a fixed array of text fields indexed from 0 (0 to 284
// are in use; the array holds 300). Every field starts empty. Reading an index outside the
// array gives an empty text and writing one is ignored, so a reply longer than the array loses
// only its excess fields.
class TableRecord
{
public:
    static constexpr int Capacity = 300;

    TableRecord() : m_fields(Capacity) {}

    const std::string& operator[](int index) const;
    void set(int index, std::string value);
    // The field's leading number (an empty or non-numeric text reads 0).
    std::int64_t number(int index) const;
    // The seat number 1 to 9 held in field 18, or 0 when it holds no seat.
    int ownSeat() const;

private:
    std::vector<std::string> m_fields;
};

// Record indices that several parts of the program name.
namespace field {
constexpr int PlayerId = 1;
constexpr int HandCommand = 2;
constexpr int Chips = 6;
constexpr int Action = 7;
constexpr int Flop = 8;
constexpr int Turn = 9;
constexpr int River = 10;
constexpr int HoleCards = 11;
constexpr int Pot = 14;
constexpr int MinimumBet = 15;
constexpr int MaximumBet = 16;
constexpr int ToCall = 17;
constexpr int OwnSeat = 18;
constexpr int Nickname = 19;
constexpr int Winners = 20;
constexpr int SeatNames = 22;    // seat n at 21 + n
constexpr int SeatStacks = 31;   // seat n at 30 + n
constexpr int SeatLastBets = 40; // seat n at 39 + n
constexpr int TablePosition = 64;
constexpr int Balance = 70;
constexpr int MarkerCode = 87;
constexpr int SeatFaces = 112;   // seat n at 111 + n
constexpr int ResendRequest = 158;
constexpr int Logout = 159;
constexpr int BoardStage = 160;
constexpr int TalkState = 161;
constexpr int TalkLine = 162;
constexpr int TalkBlock = 163;
constexpr int DealtSeats = 165;
constexpr int TurnFlag = 170;
constexpr int SeatPeeks = 174;   // seat n at 173 + n
constexpr int PullInterval = 185;
constexpr int SeatedAck = 186;
constexpr int ChipRefresh = 188;
constexpr int SeatToAct = 189;
constexpr int TableHost = 191;
constexpr int SeatCardStates = 194; // seat n at 193 + n
constexpr int SeatShownCards = 203; // seat n at 202 + n
constexpr int Evaluations = 247;
constexpr int OverviewPlayers = 261; // overview row r at 260 + r
constexpr int OverviewGames = 273;   // overview row r at 272 + r
} // namespace field

// The seats are drawn at display positions 0 to 8, turned so that the player's own seat is at
// position 4. Seat numbers are 1 to 9; seat indices 0 to 8.
int displayPositionOfSeat(int seat, int ownSeat);
int seatIndexAtPosition(int position, int ownSeat);

} // namespace vantor
