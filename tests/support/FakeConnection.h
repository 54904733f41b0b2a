#pragma once

#include "platform/HttpConnection.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace vantor::test {

// The one in-memory connection of the tests: every request is recorded in order, and each is
// answered by the first rule that has a reply for it:
// 1. answer(url, reply): this exact URL, every time;
// 2. script(prefix, replies, fallback): URLs starting with prefix take the prefix's replies in
//    order, then its fallback;
// 3. reply(text): any other URL takes the queued replies in order, then the connection's fallback
//    (empty unless given).
// Nothing is sent anywhere and FTP always fails.
class FakeConnection : public HttpConnection
{
public:
    explicit FakeConnection(std::string fallback = {}) : m_fallback(std::move(fallback)) {}

    void answer(const std::string& url, std::string reply) { m_answers[url] = std::move(reply); }
    void script(const std::string& prefix, std::vector<std::string> replies, std::string fallback = {});
    void reply(std::string text) { m_replies.push_back(std::move(text)); }
    void setFallback(std::string text) { m_fallback = std::move(text); }

    // The requested URLs, oldest first; clear() forgets them.
    const std::vector<std::string>& urls() const { return m_urls; }
    void clear() { m_urls.clear(); }

    std::string getText(const std::string& url) override;
    std::vector<unsigned char> getBytes(const std::string& url) override;
    bool ftpSend(const FtpTarget&, const std::filesystem::path&) override { return false; }

private:
    struct Script
    {
        std::string prefix;
        std::deque<std::string> replies;
        std::string fallback;
    };

    std::map<std::string, std::string> m_answers;
    std::vector<Script> m_scripts;
    std::deque<std::string> m_replies;
    std::string m_fallback;
    std::vector<std::string> m_urls;
};

} // namespace vantor::test
