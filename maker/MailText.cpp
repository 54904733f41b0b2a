/*
 * Turns a mail order into a complete message text. composeMail picks a subject and a plain body
 * for each kind of order, builds the From, To, Subject, Date, Message-ID and MIME headers, and
 * converts every line ending to CRLF in one last pass. Header texts that are not printable ASCII
 * go through encodeHeaderText, which cuts them into base64 encoded words on character boundaries.
 * formatMailDate and makeMessageId supply the Date and Message-ID values. No function here keeps
 * state, so each result depends only on its arguments.
 */
#include "maker/MailText.h"

#include <array>
#include <ctime>

namespace vantor::maker {

namespace {

// True when every byte lies between space and tilde; any control byte, or any byte of 0x80 and
// above as in UTF-8, makes it false. An empty text is true.
bool isPrintableAscii(std::string_view text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// Base64 with padding: each full group of three bytes becomes four characters, and a remainder of
// one or two bytes becomes two or three characters followed by "==" or "=". Four bytes, for
// example, give one full group and a remainder of one: 4 + 2 + 2 = 8 characters.
std::string base64(std::string_view bytes)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // The condition i + 2 < size keeps this loop to whole groups, so on exit size - i is 0, 1 or 2
    // and picks the tail case below.
    for (; i + 2 < bytes.size(); i += 3) {
        // The three bytes are packed into 24 bits, which are read back six bits at a time from the
        // top.
        const unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) |
                               (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                               static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[(value >> 18) & 63];
        out += Alphabet[(value >> 12) & 63];
        out += Alphabet[(value >> 6) & 63];
        out += Alphabet[value & 63];
    }
    if (i + 1 == bytes.size()) {
        const unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        out += Alphabet[(value >> 18) & 63];
        out += Alphabet[(value >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const unsigned value =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += Alphabet[(value >> 18) & 63];
        out += Alphabet[(value >> 12) & 63];
        out += Alphabet[(value >> 6) & 63];
        out += '=';
    }
    return out;
}

// Length of the UTF-8 character that starts with lead (1 for a stray byte).
std::size_t characterLength(unsigned char lead)
{
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx start 2-, 3- and 4-byte characters; continuation
    // bytes 10xxxxxx and anything else count as 1.
    if ((lead & 0xe0) == 0xc0) return 2;
    if ((lead & 0xf0) == 0xe0) return 3;
    if ((lead & 0xf8) == 0xf0) return 4;
    return 1;
}

std::string crlfLines(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // A \r is added only before a \n that lacks one, so lines already ended by CRLF, such as
        // the "\r\n " folds from encodeHeaderText, keep a single \r. "a\nb" becomes "a\r\nb"; a
        // lone \r with no \n after it is left as it is.
        if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
        out += c;
    }
    return out;
}

std::string orDefault(const std::string& text, std::string_view fallback)
{
    // Lets an order with an empty name still read naturally, e.g. an empty ownName gives "A
    // friend".
    return text.empty() ? std::string(fallback) : text;
}

} // namespace

std::string formatMailDate(std::chrono::system_clock::time_point when)
{
    static constexpr std::array<const char*, 7> Days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // gmtime_r fills a local struct instead of gmtime's shared static one. tm_wday and tm_mon
    // index the name tables directly (0 is Sunday and January), and tm_year counts from 1900.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The date as written is 31 characters for a four-digit year, so 40 leaves room.
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", Days[utc.tm_wday], utc.tm_mday,
                  Months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string encodeHeaderText(std::string_view text)
{
    // Printable ASCII needs no encoding and comes back unchanged, even when it is longer than one
    // encoded word.
    if (isPrintableAscii(text)) return std::string(text);
    // An encoded word holds at most 75 characters: "=?UTF-8?B?" + base64 + "?=" leaves 63 for
    // the base64 text, i.e. 45 bytes of the original; whole characters only.
    std::string out;
    std::size_t i = 0;
    // Each pass takes as many whole characters as fit in 45 bytes from i. For 50 bytes of two-byte
    // characters, the first word takes 44 bytes (a 23rd character would reach 46) and the second
    // takes the last 6.
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size()) {
            // A lead byte that claims more bytes than remain moves next past the end; substr below
            // clamps the length, and i then ends the outer loop.
            const std::size_t next = end + characterLength(static_cast<unsigned char>(text[end]));
            if (next - i > 45) break;
            end = next;
        }
        // Ensures each pass takes at least one byte, so i always advances.
        if (end == i) end = std::min(text.size(), i + 1);
        // Words after the first go on continuation lines: CRLF followed by a space folds the
        // header.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64(text.substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

std::string makeMessageId(std::string_view token, std::string_view senderAddress)
{
    // The domain is everything after the last '@'; an address without one takes the .invalid
    // fallback. Token t and sender "a@b" give "<t@b>".
    const auto at = senderAddress.rfind('@');
    const std::string_view domain = at == std::string_view::npos ? std::string_view("vantor-maker.invalid")
                                                                 : senderAddress.substr(at + 1);
    return "<" + std::string(token) + "@" + std::string(domain) + ">";
}

ComposedMail composeMail(const MailOrder& order, const SenderIdentity& sender, std::string_view messageId,
                         std::chrono::system_clock::time_point when)
{
    ComposedMail mail;
    mail.recipient = order.recipient;
    std::string body;
    // Each kind fills subject and body from its own fields and reads none of the others. Only the
    // invitation falls back to default wording for empty names.
    switch (order.kind) {
    case MailKind::Invitation: {
        const std::string host = orDefault(order.ownName, "A friend");
        mail.subject = host + " invites you to a Vantor Poker Room";
        body = "Hello " + orDefault(order.sendToName, "there") + ",\n\n" + host +
               " invites you to play hold'em at nine-seat tables in a privately hosted Vantor Poker Room.\n\n"
               "Room: " +
               order.roomDirectory +
               "\n\n"
               "Install Vantor Poker and enter the room's invitation when the program asks for it: the room\n"
               "server's address followed by /" +
               order.roomDirectory + ". " + host +
               " can tell you the room server's address.\n\n"
               "This mail was sent by the Vantor Poker Room at the request of " +
               host + ". If you do not know the sender, you can ignore it.\n";
        break;
    }
    case MailKind::LockBoxRegistration:
        mail.subject = "Lock box registration " + order.boxNumber + " " + order.playerId;
        body = "Lock box registration for the Pellion poker league.\n\n"
               "Nickname: " +
               order.nickname + "\nPlayer id: " + order.playerId + "\nBox number: " + order.boxNumber +
               "\nFull name: " + order.fullName + "\nDate of birth: " + order.birthDate +
               "\nE-mail: " + order.playerEmail + "\nFor: " + order.sendToName +
               "\n\nThe program that sent this registration holds the drawer's key; withdrawals of this "
               "drawer\nare taken only from it.\n\nSent by the Vantor Poker Room's lock box.\n";
        break;
    case MailKind::Withdrawal:
        mail.subject = "Withdraw order " + order.boxNumber + " " + order.playerId;
        body = "Withdraw order from a lock box drawer of the Pellion poker league.\n\n"
               "Nickname: " +
               order.nickname + "\nPlayer id: " + order.playerId + "\nBox number: " + order.boxNumber +
               "\nZelle to: " + order.zelleTo + "\nAmount: " + std::to_string(order.amount) +
               "\nFor: " + order.sendToName +
               "\n\nThe order came from the program that registered this drawer (its drawer key was "
               "checked).\n\nSent by the Vantor Poker Room's lock box.\n";
        break;
    }
    // The display name is quoted when it is printable ASCII without '"' or '\', the two characters
    // a quoted string would have to escape; any other name becomes encoded words, which need no
    // quotes.
    const std::string fromName = isPrintableAscii(sender.name) &&
                                         sender.name.find('"') == std::string::npos &&
                                         sender.name.find('\\') == std::string::npos
                                     ? "\"" + sender.name + "\""
                                     : encodeHeaderText(sender.name);
    // An empty sender name leaves just the bracketed address. Headers end in \n here, and the
    // empty line after Auto-Submitted separates them from the body.
    std::string headers = "From: " + (sender.name.empty() ? std::string() : fromName + " ") + "<" +
                          sender.address +
                          ">\n"
                          "To: <" +
                          order.recipient +
                          ">\n"
                          "Subject: " +
                          encodeHeaderText(mail.subject) + "\nDate: " + formatMailDate(when) +
                          "\nMessage-ID: " + std::string(messageId) +
                          "\nMIME-Version: 1.0\n"
                          "Content-Type: text/plain; charset=utf-8\n"
                          "Content-Transfer-Encoding: 8bit\n"
                          "Auto-Submitted: auto-generated\n\n";
    // One pass over headers and body turns every \n into CRLF, the line ending the relay gets; the
    // folds from encodeHeaderText already carry their \r.
    mail.message = crlfLines(headers + body);
    return mail;
}

} // namespace vantor::maker
