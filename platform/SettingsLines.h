#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::settingslines {

// One "Key=value" line of a host's settings file, with the number of the line it stood on.
struct Setting
{
    std::string_view key;
    std::string_view value;
    int line = 0;
};

// Spaces, tabs and a trailing CR cut from both ends.
std::string_view trimmed(std::string_view text);

// The settings of a file's text, in order: blank lines and lines starting with "#" are skipped,
// keys and values are trimmed. A line without "=" makes the whole text unreadable: nullopt, with
// "line N is not Key=value" in error. The views point into text.
std::optional<std::vector<Setting>> parse(std::string_view text, std::string& error);

// Creates the file holding text only when it does not exist yet, readable and writable by its
// owner alone (it holds passwords). False, with the reason in error, when it could not be made.
bool createOwnerOnly(const std::filesystem::path& file, const std::string& text, std::string& error);

// The text of a host's settings file in dataFolder (both made when missing, the file with
// defaultText and owner-only): nullopt with the reason in error when it cannot be made or read.
// A file other users can read gets a warning that names what it holds (secretName) and the fix.
std::optional<std::string> readHostFile(const std::filesystem::path& dataFolder, const std::string& fileName,
                                        const std::string& defaultText, const std::string& secretName,
                                        std::string& error, std::string& warning);

} // namespace vantor::settingslines
