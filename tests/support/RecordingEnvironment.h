#pragma once

#include "platform/Environment.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vantor::test {

// Stand-ins of the program's environment that keep what the program asked of them.

struct Message
{
    std::string text;
    std::string title;
    bool operator==(const Message&) const = default;
};

// Message boxes: each box the program showed, in order (the player closes it at once).
class RecordingMessages final : public MessageBoxes
{
public:
    void message(const std::string& text, const std::string& title) override
    {
        shown.push_back({text, title});
    }
    std::vector<Message> shown;
};

// Program control: the programs started (every start succeeds) and the requests to end.
class RecordingProgramControl final : public ProgramControl
{
public:
    bool start(const std::filesystem::path& program, const std::vector<std::string>&) override
    {
        started.push_back(program);
        return true;
    }
    void quit() override { ++quits; }

    std::vector<std::filesystem::path> started;
    int quits = 0;
};

// The sound player: the files it was asked to play, in order.
class RecordingSoundPlayer : public SoundPlayer
{
public:
    void play(const std::filesystem::path& file) override { played.push_back(file); }
    std::vector<std::filesystem::path> played;
};

} // namespace vantor::test
