#pragma once

#include <string>
#include <vector>

namespace vantor {

// A program's log: one line per event that the user does not see in a window but that explains
// what the program did (a step skipped, a file that could not be written). Tests keep the lines.
class EventLog
{
public:
    virtual ~EventLog() = default;
    virtual void line(const std::string& text) = 0;
};

// Writes each line to standard error, after the program's name.
class StderrLog final : public EventLog
{
public:
    explicit StderrLog(std::string program) : m_program(std::move(program)) {}
    void line(const std::string& text) override;

private:
    std::string m_program;
};

// Keeps the lines in memory.
class MemoryLog final : public EventLog
{
public:
    void line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

} // namespace vantor
