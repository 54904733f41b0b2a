#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace vantor::test {

// Every file and folder under a folder, by relative path, with each file's content and
// permission bits: two snapshots are equal when nothing in the folder changed.
struct FolderSnapshot
{
    std::map<std::string, std::string> entries;
    bool operator==(const FolderSnapshot&) const = default;
};

FolderSnapshot snapshotOf(const std::filesystem::path& folder);
// For failure messages: one line per entry.
std::string describe(const FolderSnapshot& snapshot);

// Runs a program file with one argument and returns what it printed, trimmed; empty when it
// could not run or failed.
std::string runProgram(const std::filesystem::path& program, const std::string& argument);

} // namespace vantor::test
