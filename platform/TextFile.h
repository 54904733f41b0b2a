#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// Plain text files read and written line by line. Lines are read without their CR/LF; files
// are written with CR LF after every line, as the program's own files always were.
namespace textfile {

// Every line of the file; nothing when the file cannot be read.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path);
// The first line, or empty text when the file is missing or empty.
std::string readFirstLine(const std::filesystem::path& path);
// Replaces the file's content. ownerOnly makes the file readable and writable by its owner
// alone (for files holding credentials). False when the file cannot be written.
bool writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines, bool ownerOnly = false);

} // namespace textfile

} // namespace vantor
