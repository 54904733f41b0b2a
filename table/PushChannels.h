#pragma once

namespace vantor {

// The fourteen push channels of the room server. Channel n sends the current text of one table
// record field to the page "UupdateCh<n>.asp"; channel 10 carries no field but this player's
// peek counter of the current hand. 1: field 2 (hand command acknowledgement), 2: 76, 3: 64
// (table position), 4: 188 (chip refresh), 5: 3, 6: 7 (betting action), 7: 186 (seated
// acknowledgement), 8: 63, 9: 77, 11: 159 (logout acknowledgement), 12: 161 (talk state),
// 13: 162 (talk line), 14: 170 (turn flag acknowledgement).
namespace channel {
constexpr int HandCommand = 1;
constexpr int TablePosition = 3;
constexpr int ChipRefresh = 4;
constexpr int Action = 6;
constexpr int SeatedAck = 7;
constexpr int PeekCounter = 10;
constexpr int Logout = 11;
constexpr int TalkState = 12;
constexpr int TalkLine = 13;
constexpr int TurnFlag = 14;

// The record field a channel sends; -1 for the peek counter channel and for numbers outside 1 to 14.
int fieldOf(int channel);
} // namespace channel

} // namespace vantor
