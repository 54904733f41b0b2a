#pragma once

#include <string>

namespace vantor {

// The working flags and counters of the table window, shared by the tick and the steps it calls.
// Flags are 0 or 1 as the steps compare them.
struct TableState
{
    // The tick works only while this is 1 (a room is bound); leaving a table keeps it.
    int TableActive = 0;
    // 1 while this player holds a seat.
    int SeatedFlag = 0;
    // 1 while the table window is the player's active window.
    int AtTable = 0;
    // 2 once the player has chosen to end the program; only then may the table window close.
    int ExitMode = 0;

    // Timer events since the last pull, and the events between pulls (field 185 after each pull).
    int TickCount = 0;
    int PullInterval = 5;
    // Seconds counted by the face timer; the faces are refreshed when it passes 29.
    int FaceCounter = 0;
    // The table position last pushed in field 64, and whether it may still be re-sent this hand:
    // 1 after seating, 2 after the one re-send, 0 at every new hand.
    std::string SeatRequest;
    int SeatRequestPending = 0;

    // Hand flow: the first deal seen since loading, cards laid, deal animation seconds.
    int DealSeen = 0;
    int HandDealt = 0;
    int DealTick = 0;
    // Table motion stays idle while this is 1.
    int MotionHold = 0;
    // Betting: sit-out mode and hands sat out, own cards shown face up by a press.
    int SitOutMode = 0;
    int HandsSatOut = 0;
    int Peeking = 0;
    // The player's choice to see the own hole cards face up all hand long, without peeking.
    int CardsFaceUp = 0;
    // Live feeds: field 128 as kept by the tick, and the dealer video being open.
    int LiveDealerFlag = 0;
    int DealerVideoFlag = 0;
    // 1 while a room video plays in the live video player.
    int LiveVideoFlag = 0;
    // Chip stacks: 0 shows each seat's last bet, 1 its stack.
    int ChipViewMode = 0;
    // The board stage of field 160 as last applied: 1 no board, 2 flop, 3 turn, 4 river (the
    // single test of whether the river was dealt). Back to 1 at every new hand.
    int BoardStage = 1;
    // The game kind chosen at seating: "C" cash, "P" practice; picks the winners backdrop.
    std::string GameKind = "P";
    // Sounds are played only while this is 0.
    int SoundsMuted = 0;
};

} // namespace vantor
