/*
 * Implements the program's text rules. leadingInt and leadingValue both read through one scanner
 * that splits off sign, integer digits and fraction digits, then fold those digits themselves, so
 * the result depends on no locale and raises no exception. plainNumber is the strict reader for
 * options and settings. The remaining helpers work byte by byte on ASCII for case, blanks, URL
 * query values, HTML and slicing, and leave other bytes as they are.
 */
#include "platform/Text.h"

#include <cctype>
#include <cmath>

namespace vantor {

namespace {

// Splits the leading number into sign, integer digits and fraction digits.
struct LeadingNumber
{
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
};

// Skips leading spaces and tabs, then one optional sign; anything else stops the scan, so "
// -12.5kg" gives negative, whole "12" and fraction "5", while "abc" gives two empty views. The
// views point into text.
LeadingNumber scanLeadingNumber(std::string_view text)
{
    LeadingNumber number;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        number.negative = text[i] == '-';
        ++i;
    }
    const std::size_t wholeStart = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    number.whole = text.substr(wholeStart, i - wholeStart);
    // A dot after no digits still starts a fraction: ".5" gives an empty whole part and fraction
    // "5".
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        number.fraction = text.substr(fractionStart, i - fractionStart);
    }
    return number;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::int64_t leadingInt(std::string_view text)
{
    const LeadingNumber number = scanLeadingNumber(text);
    std::int64_t value = 0;
    for (char c : number.whole) {
        // Once value passes (INT64_MAX - 9) / 10 the remaining digits are dropped, so a longer
        // number reads as its leading digits only.
        if (value > (INT64_MAX - 9) / 10) break; // saturate rather than overflow
        value = value * 10 + (c - '0');
    }
    return number.negative ? -value : value;
}

double leadingValue(std::string_view text)
{
    const LeadingNumber number = scanLeadingNumber(text);
    double value = 0;
    for (char c : number.whole)
        value = value * 10 + (c - '0');
    // Each fraction digit is added at the next smaller power of ten: "2.25" is 2 + 2 * 0.1 + 5 *
    // 0.01.
    double scale = 0.1;
    for (char c : number.fraction) {
        value += (c - '0') * scale;
        scale /= 10;
    }
    return number.negative ? -value : value;
}

std::string trimSpaces(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string percentEncode(std::string_view value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        // Unreserved characters pass through; every other byte is written as "%" and two
        // upper-case hex digits, high half first, so a space becomes "%20".
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string percentDecode(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A "+" becomes a space as in form-encoded queries; an escape needs two hex digits after
        // "%", so "%41" becomes "A" while "%4" or "%zz" are copied as written.
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 &&
                   hexDigit(value[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string leftText(std::string_view text, std::size_t count)
{
    // substr clamps count, so a count beyond the end returns the whole text.
    return std::string(text.substr(0, count));
}

std::string rightText(std::string_view text, std::size_t count)
{
    // rightText("abcdef", 2) is "ef"; a count of 10 returns all six characters.
    return count >= text.size() ? std::string(text) : std::string(text.substr(text.size() - count));
}

std::optional<int> plainNumber(std::string_view text, int low, int high)
{
    // Nine digits at most keep value below 1000000000, inside int range, before the low..high
    // check.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace vantor
