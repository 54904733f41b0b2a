/*
 * Test helpers for the update tests. snapshotOf records each entry under a folder with its
 * permission bits and, for files, their bytes, so two snapshots compare equal only when nothing
 * changed. runProgram runs a program through the shell and returns its trimmed output.
 */
#include "FolderSnapshot.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vantor::test {

namespace fs = std::filesystem;

FolderSnapshot snapshotOf(const fs::path& folder)
{
    FolderSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // lstat reports a symbolic link's own mode rather than its target's.
        struct stat status
        {
        };
        ::lstat(entry.path().c_str(), &status);
        // The mode is written in decimal, so 0755 appears as "mode 493".
        std::string description = "mode " + std::to_string(status.st_mode & 07777);
        if (entry.is_directory()) {
            description += " folder";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            description += " file " + content.str();
        }
        snapshot.entries[name] = description;
    }
    return snapshot;
}

std::string describe(const FolderSnapshot& snapshot)
{
    std::string text;
    for (const auto& [name, description] : snapshot.entries)
        text += name + ": " + description.substr(0, 60) + "\n";
    return text;
}

std::string runProgram(const fs::path& program, const std::string& argument)
{
    // The path and the argument are single-quoted for the shell, and stderr is thrown away.
    const std::string command = "'" + program.string() + "' '" + argument + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int status = ::pclose(pipe);
    // A program that did not exit normally, or that exited with a nonzero code, gives an empty
    // string even if it printed something.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

} // namespace vantor::test
