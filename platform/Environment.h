#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantor {

// The wall clock, injected so that tests choose the time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
};

class SystemClock final : public Clock
{
public:
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

// Modal message boxes with one OK button: the call returns when the player has closed the box.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    virtual void message(const std::string& text, const std::string& title) = 0;
};

// The table window's sound player: plays one sound file (already resolved in the program folder).
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::filesystem::path& file) = 0;
};

// The running program: starting another program and ending this one.
class ProgramControl
{
public:
    virtual ~ProgramControl() = default;
    // Starts a program with its arguments and does not wait; false when it could not start.
    virtual bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments) = 0;
    // Ends the program once the current event has been handled.
    virtual void quit() = 0;
};

} // namespace vantor
