#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor {

// The lobby's pure rules: the multi-room reply, the buy-in check and the password hint.
namespace lobbyrules {

// The multi-room check replies with "|"-separated counts; any digit 1 to 9 in it means that the
// player id is already playing (or seated) in the room. Zeros and bars alone let the player in.
bool alreadyPlaying(std::string_view reply);

// The overview row (1 to 12) of the first table the multi-room check reply marks as the
// player's (field r of the reply, "|"-ended, for row r), or 0 when none does.
int seatedRow(std::string_view reply);

enum class BuyIn
{
    Accepted,     // the whole balance goes to the table
    AtMaximum,    // the table takes its maximum; the rest stays in the balance
    BelowMinimum, // refused
};

// The buy-in check of a table of kind 'C' (cash) or 'P' (practice). Practice tables accept any
// balance. At a cash table a balance from the minimum up is taken (a balance equal to either
// limit passes), as online rooms do: above the maximum the player buys in for the maximum (the
// room takes no more). A balance that is empty or not a plain decimal number ("250", "250.75")
// counts as below the minimum.
BuyIn checkBuyIn(char kind, std::int64_t minimum, std::int64_t maximum, std::string_view balance);

// The message and title the buy-in check shows when it refuses (empty for a balance it takes).
std::string buyInMessage(BuyIn result, std::int64_t minimum);
std::string buyInTitle(BuyIn result);

// The caption of the "Forgot Your Password" link once clicked. The password file holds a salted
// hash, which gives no characters of the password to show, so the hint then says where the
// password can be changed; a password kept in the clear by an older program shows its first four
// characters.
std::string passwordHint(std::string_view storedLine);

} // namespace lobbyrules

} // namespace vantor
