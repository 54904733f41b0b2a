#pragma once

#include <cstddef>
#include <string_view>

namespace vantor {

// A cursor over a text, for the few fixed formats the program reads by hand (the server's clock,
// a balance). Each read either takes what it asks for and moves past it, or takes nothing and
// returns false, so a format reads as a chain of reads. Blanks are the ASCII white space
// characters: space, tab, CR, LF, VT and FF.
class TextScanner
{
public:
    explicit TextScanner(std::string_view text) : m_text(text) {}

    std::size_t position() const { return m_at; }
    void moveTo(std::size_t position) { m_at = position < m_text.size() ? position : m_text.size(); }
    bool atEnd() const { return m_at == m_text.size(); }

    // Skips blanks; true when there was at least one.
    bool blanks()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && isBlank(m_text[m_at]))
            ++m_at;
        return m_at > start;
    }
    // Takes the character c.
    bool literal(char c)
    {
        if (m_at >= m_text.size() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }
    // Takes one character of the set.
    bool oneOf(std::string_view set)
    {
        if (m_at >= m_text.size() || set.find(m_text[m_at]) == std::string_view::npos) return false;
        ++m_at;
        return true;
    }
    // Takes the ASCII digits there are, at most `most`, when there are at least `least`; their
    // value goes to value (when given, for at most nine digits).
    bool digits(std::size_t least, std::size_t most, int* value = nullptr)
    {
        const std::size_t start = m_at;
        int number = 0;
        while (m_at < m_text.size() && m_at - start < most && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            if (m_at - start < 9) number = number * 10 + (m_text[m_at] - '0');
            ++m_at;
        }
        if (m_at - start < least) {
            m_at = start;
            return false;
        }
        if (value) *value = number;
        return true;
    }

private:
    static bool isBlank(char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace vantor
