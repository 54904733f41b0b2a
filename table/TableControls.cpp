/*
 * Holds the canned table-talk comments as one list, built on first use and shared by reference.
 */
#include "table/TableControls.h"

namespace vantor {

const std::vector<std::string>& cannedComments()
{
    // A function-local static, built once on first call, so every caller gets the same 21 entries
    // in the order the canned comment box shows them; that order is not strictly alphabetical
    // ("Nice one!" precedes "Nice bet!"), so re-sorting it would change the box's order.
    static const std::vector<std::string> comments = {"Be right back",
                                                      "Enjoy The Lobby",
                                                      "Good game!",
                                                      "Good luck!",
                                                      "Good play!",
                                                      "Got to go!",
                                                      "Laughing my ass off!",
                                                      "Laughing out loud!",
                                                      "Nice one!",
                                                      "Nice bet!",
                                                      "Nice call!",
                                                      "Nice hand!",
                                                      "Nice play / no problem!",
                                                      "Oh my god!",
                                                      "Pocket pair",
                                                      "Rolling on the floor lol",
                                                      "Straight",
                                                      "Thanks!",
                                                      "Thank you!",
                                                      "Well played!",
                                                      "You are welcome!"};
    // Returned by const reference, so callers read the list without copying it and cannot change
    // it.
    return comments;
}

} // namespace vantor
