/*
 * Checks the values the mail pages take and turns date text into Date values. Text rules first
 * decode UTF-8 into code points, so limits count characters rather than bytes, and decoding also
 * refuses control characters. Fixed-form values (room directory, box number, player id, drawer
 * key, amount) are checked byte by byte. Dates are read into year, month and day and checked
 * against the calendar before a Date is returned. isoDate writes a Date back in the same
 * "YYYY-MM-DD" form.
 */
#include "protocol/MailValues.h"

#include "protocol/MailAddress.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vantor::mailvalue {

namespace {

// The code points of valid UTF-8 text without control characters; nothing otherwise.
std::optional<std::vector<char32_t>> codePoints(std::string_view text)
{
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // C0 controls and DEL are refused here; multi-byte lead bytes are all 0x80 or above.
        if (lead < 0x20 || lead == 0x7f) return std::nullopt;
        std::size_t length = 1;
        char32_t value = lead;
        // The lead byte's high bits give the sequence length, and its low bits start the value:
        // 110xxxxx gives 2 bytes, 1110xxxx gives 3 and 11110xxx gives 4. A stray continuation byte
        // or a lead of 0xf8 and above is refused.
        if (lead >= 0x80) {
            if ((lead & 0xe0) == 0xc0) {
                length = 2;
                value = lead & 0x1f;
            } else if ((lead & 0xf0) == 0xe0) {
                length = 3;
                value = lead & 0x0f;
            } else if ((lead & 0xf8) == 0xf0) {
                length = 4;
                value = lead & 0x07;
            } else {
                return std::nullopt;
            }
            // A sequence cut off by the end of the text is refused, not read past the end.
            if (i + length > text.size()) return std::nullopt;
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xc0) != 0x80) return std::nullopt;
                // Each continuation byte adds six bits. For example, C3 A9 gives (0x03 << 6) |
                // 0x29 = 0xe9.
                value = (value << 6) | (next & 0x3f);
            }
            // Overlong forms, surrogates, values past U+10FFFF and C1 controls.
            static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            // Smallest is indexed by sequence length. For example, C1 81 decodes to 0x41, which is
            // below 0x80, so this overlong form of "A" is refused.
            if (value < Smallest[length] || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff) ||
                (value >= 0x80 && value < 0xa0))
                return std::nullopt;
        }
        points.push_back(value);
        i += length;
    }
    return points;
}

bool isDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetterOrDigit(char32_t c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Characters of other scripts that read as a full stop, slash, colon or "@" (mail programs may
// make a link of "evil．example"), and the invisible ones that reorder or hide text.
bool isLinkLookalikeOrInvisible(char32_t c)
{
    static constexpr char32_t Refused[] = {
        0x2024, 0x3002, 0xfe52, 0xff0e, 0xff61, // full stops
        0x2044, 0x2215, 0x29f8, 0xff0f,         // slashes
        0xa789, 0xfe13, 0xfe55, 0xff1a,         // colons
        0xfe6b, 0xff20,                         // at signs
        0x00ad, 0x061c, 0x180e, 0xfeff,         // soft hyphen, marks, no-break space
    };
    if (std::find(std::begin(Refused), std::end(Refused), c) != std::end(Refused)) return true;
    // Ranges of zero-width characters, direction marks and embeddings, and invisible formatting
    // characters.
    return (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f);
}

bool isDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

bool isLeapYear(int year)
{
    // 2024 is a leap year, 1900 is not (divisible by 100 but not 400), and 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::optional<Date> realDate(int year, int month, int day)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // There is no upper year bound here; both readers already limit the year to four digits.
    if (year < 1900 || month < 1 || month > 12 || day < 1) return std::nullopt;
    // February gains a day in leap years, so 2/29/2023 is refused and 2/29/2024 passes.
    const int last = Days[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
    if (day > last) return std::nullopt;
    return Date{year, month, day};
}

} // namespace

std::optional<std::size_t> characterCount(std::string_view text)
{
    const auto points = codePoints(text);
    if (!points) return std::nullopt;
    return points->size();
}

bool isPersonName(std::string_view text, std::size_t limit)
{
    const auto points = codePoints(text);
    // Invalid text, and text past the limit in code points, fails before any character is looked
    // at.
    if (!points || points->size() > limit) return false;
    for (std::size_t i = 0; i < points->size(); ++i) {
        const char32_t c = (*points)[i];
        if (c < 0x80) {
            if (c == '.') {
                // A "." must be followed by a blank or end the text, so "J. R." passes and
                // "evil.example" fails.
                if (i + 1 < points->size() && (*points)[i + 1] != ' ') return false;
                continue;
            }
            // ASCII other than the listed characters is refused; non-ASCII passes unless it is a
            // listed lookalike or invisible.
            if (!isAsciiLetterOrDigit(c) && c != ' ' && c != '\'' && c != '-' && c != ',') return false;
        } else if (isLinkLookalikeOrInvisible(c)) {
            return false;
        }
    }
    return true;
}

bool isNickname(std::string_view text)
{
    const auto count = characterCount(text);
    return count && *count > 0 && *count <= NicknameCharacters;
}

bool isRoomDirectory(std::string_view text)
{
    // 12 bytes: seven for "QFX003-" and five digits.
    return text.size() == 12 && text.substr(0, 7) == "QFX003-" && isDigits(text.substr(7));
}

bool isBoxNumber(std::string_view text)
{
    // 9 bytes: four for "003-" and five digits.
    return text.size() == 9 && text.substr(0, 4) == "003-" && isDigits(text.substr(4));
}

bool isPlayerId(std::string_view text)
{
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

bool isDrawerKey(std::string_view text)
{
    return text.size() == DrawerKeyCharacters && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isZelleTo(std::string_view text)
{
    // Any "@" makes the whole value an e-mail address; it is never read as a phone number.
    if (text.find('@') != std::string_view::npos) return isMailAddress(text);
    if (text.empty() || text.size() > 30) return false;
    int digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '+') {
            // "+" is allowed only as the first character.
            if (i != 0) return false;
        } else if (c != ' ' && c != '-' && c != '.' && c != '(' && c != ')') {
            return false;
        }
    }
    // Only digits count, not separators. For example, "+1 (555) 123-4567" has 11 digits and
    // passes.
    return digits >= 10 && digits <= 15;
}

std::optional<std::int64_t> wholeAmount(std::string_view text)
{
    // At most 10 digits, so the sum below stays far inside int64. A leading zero refuses "0" as
    // well as "007".
    if (text.empty() || text.size() > 10 || !isDigits(text) || text.front() == '0') return std::nullopt;
    std::int64_t value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    // 10 digits can reach 9999999999, so the 10-byte limit alone does not enforce MaxAmount.
    if (value > MaxAmount) return std::nullopt;
    return value;
}

std::optional<Date> readDate(std::string_view text)
{
    // ISO text is tried first; "MM/DD/YYYY" is the fallback.
    if (auto iso = readIsoDate(text)) return iso;
    const auto first = text.find('/');
    // Without a first "/", second stays npos and the text is refused.
    const auto second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view month = text.substr(0, first);
    // For "2/29/2024", month is "2", day is "29" and year is "2024".
    const std::string_view day = text.substr(first + 1, second - first - 1);
    const std::string_view year = text.substr(second + 1);
    if (month.empty() || month.size() > 2 || day.empty() || day.size() > 2 || year.size() != 4 ||
        !isDigits(month) || !isDigits(day) || !isDigits(year))
        return std::nullopt;
    return realDate(number(year), number(month), number(day));
}

std::optional<Date> readIsoDate(std::string_view text)
{
    // The fixed positions of the two hyphens and the digit checks below refuse signs and blanks.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::string_view year = text.substr(0, 4);
    const std::string_view month = text.substr(5, 2);
    const std::string_view day = text.substr(8, 2);
    if (!isDigits(year) || !isDigits(month) || !isDigits(day)) return std::nullopt;
    return realDate(number(year), number(month), number(day));
}

std::string isoDate(const Date& date)
{
    char text[16];
    // The zero padding writes 2024-02-09 as "2024-02-09", the same form readIsoDate accepts.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

int ageOn(const Date& birth, const Date& today)
{
    int age = today.year - birth.year;
    // One year less before the birthday. Birth 2000-06-15 and today 2021-06-14 give 21 - 1 = 20.
    if (today.month < birth.month || (today.month == birth.month && today.day < birth.day)) --age;
    return age;
}

} // namespace vantor::mailvalue
