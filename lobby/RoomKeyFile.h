#pragma once

#include "platform/ProgramFolder.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// The credentials of one room account.
struct RoomKey
{
    std::string playerId;
    std::string browserPN;
    std::string browserPP;
    std::string roomHost;
    bool operator==(const RoomKey&) const = default;
};

// A room key file: "Rm-PtoP-" + room directory + "-" + n + ".keys" in the program folder, four
// lines each ended by CR LF: player id, browser PN, browser PP, room host. n is 0 in a folder
// without key files and otherwise the number of key files plus one (the second key of a folder
// ends in -2.keys). The file holds credentials, so it is readable by its owner only.
namespace roomkeyfile {

constexpr std::string_view Pattern = "*.keys";
constexpr std::string_view Prefix = "Rm-PtoP-";
constexpr std::string_view Extension = ".keys";

// The file name for a room host in a folder holding existingKeyFiles key files. The room
// directory is the text after the host's first "/"; a "/" or "\" inside it becomes "_", so the
// name always stays inside the program folder whatever address was typed.
std::string fileName(std::string_view roomHost, std::size_t existingKeyFiles);

// The four lines of a key file; lines the file lacks read as empty. Nothing when it cannot be read.
std::optional<RoomKey> read(const std::filesystem::path& path);
// Writes the four lines, owner-only. False when the file cannot be written.
bool write(const std::filesystem::path& path, const RoomKey& key);

// Writes a new key file into the folder under the numbered name and returns its file name, or
// nothing when it cannot be written. When the numbered name is already taken (a key file was
// deleted or renamed, so the count no longer matches the numbers in use), the next free number
// is used: an existing key is never overwritten.
std::optional<std::string> create(const ProgramFolder& folder, const RoomKey& key);

} // namespace roomkeyfile

} // namespace vantor
