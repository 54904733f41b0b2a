#pragma once

#include "platform/Environment.h"
#include "platform/HttpConnection.h"

#include <map>
#include <string>
#include <vector>

// Small in-memory stand-ins for the start-up and add-a-room windows' tests.
namespace vantor::test::startup {

// An HttpConnection that answers from a table of URL → reply (empty for any other URL) and
// records every URL it was asked for.
class FakeConnection final : public HttpConnection
{
public:
    std::map<std::string, std::string> replies;
    std::vector<std::string> requests;

    std::string getText(const std::string& url) override
    {
        requests.push_back(url);
        const auto it = replies.find(url);
        return it == replies.end() ? std::string() : it->second;
    }
    std::vector<unsigned char> getBytes(const std::string& url) override
    {
        const std::string text = getText(url);
        return {text.begin(), text.end()};
    }
    bool ftpSend(const FtpTarget&, const std::filesystem::path&) override { return false; }
};

struct Message
{
    std::string text;
    std::string title;
};

class RecordingMessages final : public MessageBoxes
{
public:
    std::vector<Message> shown;
    void message(const std::string& text, const std::string& title) override
    {
        shown.push_back({text, title});
    }
};

class RecordingProgramControl final : public ProgramControl
{
public:
    int quits = 0;
    std::vector<std::filesystem::path> started;
    bool start(const std::filesystem::path& program, const std::vector<std::string>&) override
    {
        started.push_back(program);
        return true;
    }
    void quit() override { ++quits; }
};

} // namespace vantor::test::startup
