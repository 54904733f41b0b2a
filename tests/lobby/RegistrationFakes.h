#pragma once

#include "platform/Environment.h"
#include "platform/HttpConnection.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Small in-memory stand-ins for the environment of the account windows.
namespace vantor::test::accountfakes {

// A connection that answers by a script: each request takes the next scripted reply for the
// first prefix of the URL that has one left (or the prefix's fallback when its script is used up),
// and every requested URL is recorded in order. A URL no prefix matches gets an empty reply.
class ScriptedConnection final : public HttpConnection
{
public:
    // Replies for URLs starting with prefix, in order.
    void script(const std::string& prefix, std::vector<std::string> replies, std::string fallback = {})
    {
        m_rules.push_back(
            {prefix, std::deque<std::string>(replies.begin(), replies.end()), std::move(fallback)});
    }

    std::string getText(const std::string& url) override
    {
        requests.push_back(url);
        for (Rule& rule : m_rules) {
            if (url.compare(0, rule.prefix.size(), rule.prefix) != 0) continue;
            if (rule.replies.empty()) return rule.fallback;
            std::string reply = std::move(rule.replies.front());
            rule.replies.pop_front();
            return reply;
        }
        return {};
    }
    std::vector<unsigned char> getBytes(const std::string& url) override
    {
        const std::string text = getText(url);
        return {text.begin(), text.end()};
    }
    bool ftpSend(const FtpTarget&, const std::filesystem::path&) override { return false; }

    std::vector<std::string> requests;

private:
    struct Rule
    {
        std::string prefix;
        std::deque<std::string> replies;
        std::string fallback;
    };
    std::vector<Rule> m_rules;
};

struct Message
{
    std::string text;
    std::string title;
    bool operator==(const Message&) const = default;
};

class RecordingMessages final : public MessageBoxes
{
public:
    void message(const std::string& text, const std::string& title) override
    {
        shown.push_back({text, title});
    }
    std::vector<Message> shown;
};

class RecordingProgram final : public ProgramControl
{
public:
    bool start(const std::filesystem::path&, const std::vector<std::string>&) override { return false; }
    void quit() override { ++quits; }
    int quits = 0;
};

} // namespace vantor::test::accountfakes
