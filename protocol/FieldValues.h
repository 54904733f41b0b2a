#pragma once

#include <string_view>

namespace vantor {

// The values that the command and state fields of the table record carry. The room server sets
// a command, the player program acts on it once and acknowledges it with the idle value.

// Field 2: the step of the hand the server announces.
namespace handCommand {
constexpr int None = 0;
constexpr int NewHand = 1;
constexpr int Showdown = 5;
constexpr int Deal = 15;
constexpr int FlopShown = 90;
constexpr int TurnShown = 91;
constexpr int RiverShown = 92;
constexpr int Clear = 99;
} // namespace handCommand

// Field 170: "2" while this player is to act; the program acknowledges with "0".
namespace turnFlag {
constexpr std::string_view ToAct = "2";
constexpr std::string_view Idle = "0";
} // namespace turnFlag

// Field 7: the player's action; any other value is a number of chips put in.
namespace action {
constexpr std::string_view Fold = "F";
constexpr std::string_view Check = "C";
constexpr std::string_view AllIn = "A";
constexpr std::string_view Show = "S";
} // namespace action

// Fields 194 to 202: how a seat's two cards are drawn.
namespace cardState {
constexpr std::string_view FaceDown = "0";
constexpr std::string_view Folded = "1";
constexpr std::string_view FaceUp = "2";
} // namespace cardState

// Field 160: how much of the board is dealt.
namespace boardStage {
constexpr int NoBoard = 1;
constexpr int Flop = 2;
constexpr int Turn = 3;
constexpr int River = 4;
} // namespace boardStage

// Field 161: "1" the player sent a line, "2" a talk block waits in field 163, "0" idle.
// Field 162 holds " " once a line has been delivered.
namespace talkState {
constexpr std::string_view Idle = "0";
constexpr std::string_view Sent = "1";
constexpr std::string_view Waiting = "2";
constexpr std::string_view DeliveredLine = " ";
} // namespace talkState

// Field 188: "1" redraw the chip stacks, "2" clear cards and markers first, "0" none.
namespace chipRefresh {
constexpr int None = 0;
constexpr int Redraw = 1;
constexpr int ClearAndRedraw = 2;
} // namespace chipRefresh

// Fields 22 to 30: the name the server writes for a free seat.
constexpr std::string_view EmptySeatName = "Empty";

// The value the player program pushes to acknowledge a hand command (channel 1), a chip refresh
// (channel 4), a logout request (channel 11), a talk block (channel 12) or its turn (channel 14).
constexpr std::string_view Acknowledgement = "0";

// Fields 157, 158, 159 and 186: a yes/no flag. Field 186 comes back set on channel 7 once the
// program has taken its seat.
namespace flag {
constexpr std::string_view Clear = "0";
constexpr std::string_view Set = "1";
} // namespace flag

// Fields 203 to 211: the code of a card whose face the player may not see.
constexpr std::string_view HiddenCard = "00";

// Field 163: every line of the talk block ends with this character.
constexpr char TalkLineEnd = ';';

// Field 247: every evaluation entry ends with this character.
constexpr char EvaluationEnd = '-';

} // namespace vantor
