#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantor {

// The program folder: where the program's own files live. Names inside it resolve
// case-insensitively, component by component ("Sounds\Ring.wav" finds "sounds/ring.wav"),
// and "\" separates components as "/" does. A name that would leave the folder ("..",
// an absolute path) resolves to nothing.
class ProgramFolder
{
public:
    explicit ProgramFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return m_root; }

    // The path of an existing file or folder matching name; when none exists, the path where
    // it would be created (existing components matched case-insensitively, the rest as given).
    // Empty when the name is unsafe.
    std::filesystem::path resolve(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Names (not paths) of the files in the folder matching a "*"/"?" pattern, case-insensitively,
    // sorted by name.
    std::vector<std::string> list(const std::string& pattern) const;

    // The folder of the running executable.
    static std::filesystem::path executableFolder();

private:
    std::filesystem::path m_root;
};

// True when text matches a pattern of "*" (any run) and "?" (any one character), ignoring case.
bool wildcardMatch(const std::string& pattern, const std::string& text);
// True when a name is a plain file name: not empty, no "/" or "\", not "." or "..".
bool isPlainFileName(const std::string& name);

} // namespace vantor
