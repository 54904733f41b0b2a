#pragma once

namespace vantor::channel {

// The fourteen push channels of the room server. Channel n sends the current text of one table
// record field to the page "UupdateCh<n>.asp" as the value URT1; channel 10 carries no field but
// the player's peek counter of the current hand. Both sides look a channel's field up here.
constexpr int HandCommand = 1;   // field 2: hand command acknowledgement
constexpr int FirstHandMark = 2; // field 76 (never pushed by the player program)
constexpr int TablePosition = 3; // field 64
constexpr int ChipRefresh = 4;   // field 188
constexpr int TimeBank = 5;      // field 3: the time bank used in this turn
constexpr int Action = 6;        // field 7: betting action
constexpr int SeatedAck = 7;     // field 186
constexpr int TurnSeconds = 8;   // field 63 (never pushed: the room's own count)
constexpr int SitOut = 9;        // field 77: sitting out ("1") or playing ("0")
constexpr int PeekCounter = 10;  // no field: the peek count of the hand
constexpr int Logout = 11;       // field 159: logout acknowledgement
constexpr int TalkState = 12;    // field 161
constexpr int TalkLine = 13;     // field 162
constexpr int TurnFlag = 14;     // field 170: turn flag acknowledgement
constexpr int First = 1;
constexpr int Last = 14;

// The record field a channel sends; -1 for the peek counter channel and for numbers outside 1 to 14.
int fieldOf(int channel);

} // namespace vantor::channel
