#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::mailvalue {

// The values the maker's mail pages take, one rule each, shared by the pages (which refuse what
// breaks a rule) and the player program (which checks before it sends and limits its boxes to
// the same counts). Lengths count characters (Unicode code points of UTF-8 text), as a person
// counts them; a text box that counts UTF-16 units is never looser than that.

// Characters in a person's name: each of the first, middle and last names of the lock box, the
// own name and the friend's name of an invitation.
inline constexpr std::size_t NameCharacters = 40;
// Characters of a nickname as the room keeps it (20 bytes there).
inline constexpr std::size_t NicknameCharacters = 20;
// The youngest age the league registers.
inline constexpr int MinimumAge = 21;
// The largest withdrawal amount the pages take (the program also keeps it within the balance).
inline constexpr std::int64_t MaxAmount = 1000000000;
// Characters of the secret a program proves its drawer with: 64 hex digits (32 random bytes).
inline constexpr std::size_t DrawerKeyCharacters = 64;

// The number of characters of valid UTF-8 text without control characters (C0, DEL, C1);
// nothing for any other text.
std::optional<std::size_t> characterCount(std::string_view text);

// A person's name: valid text of at most limit characters, without a link or anything that
// reads as one: of ASCII only letters, digits, blanks, "'", "-", "," and "." (a "." only before a
// blank or at the end, as in "J. R."), and none of the full stops, slashes and colons of other
// scripts that mail programs may turn into a link. An empty text passes (required is the
// caller's rule).
bool isPersonName(std::string_view text, std::size_t limit = NameCharacters);
// A nickname as the room keeps it: valid text of at most NicknameCharacters, not empty.
bool isNickname(std::string_view text);
// A room directory "QFX003-" + five digits.
bool isRoomDirectory(std::string_view text);
// A lock box number "003-" + five digits (the room directory without its "QFX").
bool isBoxNumber(std::string_view text);
// A player id as the lobby shows it: six upper-case letters or digits.
bool isPlayerId(std::string_view text);
// A drawer key: DrawerKeyCharacters lower-case hex digits.
bool isDrawerKey(std::string_view text);
// Where a withdrawal is paid: one e-mail address, or a telephone number of 10 to 15 digits
// written with blanks, "-", ".", "(" and ")" as people write them, "+" only in front.
bool isZelleTo(std::string_view text);
// A whole number of dollars from 1 to MaxAmount, digits only, no leading zero.
std::optional<std::int64_t> wholeAmount(std::string_view text);

// A calendar date.
struct Date
{
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const Date&, const Date&) = default;
};

// A real calendar date from 1900 on, written "MM/DD/YYYY" (one-digit month and day taken too) or
// "YYYY-MM-DD"; nothing for any other text.
std::optional<Date> readDate(std::string_view text);
// Exactly "YYYY-MM-DD" naming a real date from 1900 on.
std::optional<Date> readIsoDate(std::string_view text);
std::string isoDate(const Date& date);
// Whole years from birth to today (one less before the birthday in today's year); negative
// for a birth after today.
int ageOn(const Date& birth, const Date& today);

} // namespace vantor::mailvalue
