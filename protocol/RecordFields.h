#pragma once

namespace vantor::field {

// The table record's field indices, shared by the room server that fills a player's record and
// the player program that reads it. A per-seat range names its base: seat n (1 to 9) stands at
// base + n - 1, so seatField(SeatNames, 3) is the name of seat 3.

// Fields 0 to InUse - 1 are in use; a record holds Capacity fields. The pull reply carries
// fields 0 to PulledCount - 1; the fields from OverviewPlayers up come from the room overview.
constexpr int Capacity = 300;
constexpr int InUse = 285;
constexpr int PulledCount = 251;
constexpr int SeatCount = 9;

constexpr int ReplyHead = 0; // pads the pull reply; never read
constexpr int PlayerId = 1;
constexpr int HandCommand = 2;
// The player used his time bank: "1" pushed on channel 5; the room adds its seconds to the turn.
constexpr int TimeBank = 3;
constexpr int Chips = 6;
constexpr int Action = 7;
constexpr int Flop = 8;
constexpr int Turn = 9;
constexpr int River = 10;
constexpr int HoleCards = 11;
constexpr int SponsorVideo = 12;
constexpr int SponsorPage = 13;
constexpr int Pot = 14;
constexpr int MinimumBet = 15;
constexpr int MaximumBet = 16;
constexpr int ToCall = 17;
constexpr int OwnSeat = 18;
constexpr int Nickname = 19;
constexpr int Winners = 20;
constexpr int SeatNames = 22;      // seat n at 21 + n
constexpr int SeatStacks = 31;     // seat n at 30 + n
constexpr int SeatLastBets = 40;   // seat n at 39 + n
constexpr int SponsorMedia = 50;   // five addresses, 50 to 54
constexpr int SponsorMediaCount = 5;
// While this player is to act: the whole seconds left until the room acts for him; else "0".
constexpr int TurnSecondsLeft = 63;
constexpr int TablePosition = 64;
constexpr int TableMarkFirst = 68;
constexpr int PrizePoints = 69;
constexpr int Balance = 70;
constexpr int FirstHandMark = 76;
// "1" while this player sits out (the room deals him no cards and posts no blinds for him), else
// "0"; the program pushes the player's choice on channel 9 and the room shows what it keeps.
constexpr int SitOut = 77;
constexpr int SeatVideos = 78;     // seat n at 77 + n
constexpr int MarkerCode = 87;
constexpr int TableMarkSecond = 88;
constexpr int SeatFaces = 112;     // seat n at 111 + n
constexpr int LiveDealer = 128;
constexpr int DealerVideo = 129;
constexpr int Ante = 150;
constexpr int BigBlind = 151;
constexpr int SmallBlind = 152;
constexpr int NextBigBlind = 153;
constexpr int NextSmallBlind = 154;
constexpr int BlindsChangeIn = 155;
constexpr int NoRaise = 157;
constexpr int ResendRequest = 158;
constexpr int Logout = 159;
constexpr int BoardStage = 160;
constexpr int TalkState = 161;
constexpr int TalkLine = 162;
constexpr int TalkBlock = 163;
constexpr int DealtSeats = 165;
constexpr int RoomVideo = 169;
constexpr int TurnFlag = 170;
constexpr int SponsorRotation = 171;
constexpr int SeatPeeks = 174;     // seat n at 173 + n
constexpr int PullInterval = 185;
constexpr int SeatedAck = 186;
constexpr int ServerClock = 187;
constexpr int ChipRefresh = 188;
constexpr int SeatToAct = 189;
constexpr int TableHost = 191;
constexpr int AccessFirst = 192;
constexpr int AccessSecond = 193;
constexpr int SeatCardStates = 194; // seat n at 193 + n
constexpr int SeatShownCards = 203; // seat n at 202 + n
constexpr int Unread241 = 241;      // 241 to 243
constexpr int Evaluations = 247;
constexpr int SidePots = 250;
constexpr int OverviewPlayers = 261; // overview row r (1 to 12) at 260 + r
constexpr int OverviewGames = 273;   // overview row r (1 to 12) at 272 + r
constexpr int OverviewRows = 12;

// The field of seat (1 to 9) in the per-seat range that starts at base.
constexpr int seatField(int base, int seat)
{
    return base + seat - 1;
}

// The field of overview row (1 to 12) in the overview range that starts at base.
constexpr int rowField(int base, int row)
{
    return base + row - 1;
}

} // namespace vantor::field
