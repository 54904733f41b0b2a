/*
 * Answers the in-memory connection's requests. getText records each URL, then looks for an exact
 * answer, then the first script whose prefix matches, then the shared reply queue. getBytes goes
 * through getText, so byte requests are recorded and answered by the same rules.
 */
#include "support/FakeConnection.h"

namespace vantor::test {

void FakeConnection::script(const std::string& prefix, std::vector<std::string> replies, std::string fallback)
{
    m_scripts.push_back(
        {prefix, std::deque<std::string>(replies.begin(), replies.end()), std::move(fallback)});
}

std::string FakeConnection::getText(const std::string& url)
{
    m_urls.push_back(url);
    if (const auto answer = m_answers.find(url); answer != m_answers.end()) return answer->second;
    for (Script& script : m_scripts) {
        // Scripts are tried in the order they were added, and only the first matching prefix is
        // used.
        if (url.compare(0, script.prefix.size(), script.prefix) != 0) continue;
        if (script.replies.empty()) return script.fallback;
        std::string text = std::move(script.replies.front());
        script.replies.pop_front();
        return text;
    }
    if (m_replies.empty()) return m_fallback;
    std::string text = std::move(m_replies.front());
    m_replies.pop_front();
    return text;
}

std::vector<unsigned char> FakeConnection::getBytes(const std::string& url)
{
    const std::string text = getText(url);
    return {text.begin(), text.end()};
}

} // namespace vantor::test
