/*
 * Splits a client's byte stream into request heads and bodies, and rewrites each head as soon as
 * it is complete. feed keeps an incomplete head in m_head across calls and counts the body still
 * owed in m_bodyLeft, which rewrite sets from Content-Length. Body bytes pass straight through
 * until that count reaches zero. Once m_bad is set, feed stops and returns only what it had
 * already passed in that call.
 */
#include "maker/ForwardedHeads.h"

#include <algorithm>

namespace vantor::maker {

namespace {

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

ForwardedHeads::ForwardedHeads(std::string clientAddress, std::size_t maxHead)
    : m_client(std::move(clientAddress)), m_maxHead(maxHead)
{}

std::string ForwardedHeads::feed(std::string_view bytes)
{
    std::string out;
    while (!bytes.empty() && !m_bad) {
        // Body bytes are passed as they come: with Content-Length 10 and 4 bytes fed, 6 remain
        // owed for the next call.
        if (m_bodyLeft > 0) {
            const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(m_bodyLeft, bytes.size()));
            out.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            m_bodyLeft -= take;
            continue;
        }
        // Empty lines between requests are skipped, as servers do.
        if (m_head.empty() && (bytes.front() == '\r' || bytes.front() == '\n')) {
            bytes.remove_prefix(1);
            continue;
        }
        const std::size_t before = m_head.size();
        // The cap of maxHead + 4 keeps the buffer bounded, yet lets it grow past maxHead so that a
        // head with no end is caught below.
        m_head.append(bytes.substr(0, std::min(bytes.size(), m_maxHead + 4 - before)));
        // Starting three bytes back finds an end split across calls, such as "\r\n\r" in one call
        // and "\n" in the next.
        const std::size_t searchFrom = before >= 3 ? before - 3 : 0;
        const auto end = m_head.find("\r\n\r\n", searchFrom);
        if (end == std::string::npos) {
            if (m_head.size() > m_maxHead) m_bad = true;
            bytes.remove_prefix(m_head.size() - before);
            continue;
        }
        const std::size_t headLength = end + 4;
        if (headLength > m_maxHead || !rewrite(std::string_view(m_head).substr(0, headLength), out)) {
            m_bad = true;
            break;
        }
        // Only the head's own bytes are consumed; anything buffered past its end stays in bytes
        // and is read again as body or as the next head.
        bytes.remove_prefix(headLength - before);
        m_head.clear();
    }
    return out;
}

bool ForwardedHeads::rewrite(std::string_view head, std::string& passed)
{
    std::string out;
    const auto firstEnd = head.find("\r\n");
    out.append(head.substr(0, firstEnd + 2));
    out += "X-Forwarded-For: " + m_client + "\r\n";
    std::string_view rest = head.substr(firstEnd + 2);
    bool lengthSeen = false;
    std::uint64_t length = 0;
    while (!rest.empty()) {
        const auto lineEnd = rest.find("\r\n");
        const std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd + 2);
        if (line.empty()) break; // the head's empty line
        // A line starting with a blank continues the one before (folding), which is refused.
        if (line.front() == ' ' || line.front() == '\t') return false;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return false;
        const std::string name = lowerAscii(trimmed(line.substr(0, colon)));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (name == "x-forwarded-for" || name == "x-real-ip") continue;
        if (name == "transfer-encoding") return false;
        if (name == "content-length") {
            // At most 15 digits keeps the value well inside 64 bits; a repeated Content-Length is
            // allowed only with the same value.
            if (value.empty() || value.size() > 15 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return false;
            std::uint64_t parsed = 0;
            for (char c : value)
                parsed = parsed * 10 + static_cast<std::uint64_t>(c - '0');
            if (lengthSeen && parsed != length) return false;
            lengthSeen = true;
            length = parsed;
        }
        out.append(line);
        out += "\r\n";
    }
    out += "\r\n";
    passed += out;
    m_bodyLeft = length;
    return true;
}

} // namespace vantor::maker
