/*
 * Builds numbered key file names from a room host's directory, and reads, writes and creates the
 * four-line key files. numberedName serves both fileName and create, so both give the same names;
 * create also steps past numbers already in use.
 */
#include "lobby/RoomKeyFile.h"

#include "platform/TextFile.h"
#include "table/link/RoomHost.h"

namespace vantor::roomkeyfile {

namespace {

std::string numberedName(std::string_view roomHost, std::size_t number)
{
    std::string directory = roomhost::directory(roomHost);
    // A "/", "\" or NUL in the directory becomes "_", so the result is a single name with no path
    // in it.
    for (char& c : directory)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    return std::string(Prefix) + directory + "-" + std::to_string(number) + std::string(Extension);
}

} // namespace

std::string fileName(std::string_view roomHost, std::size_t existingKeyFiles)
{
    // The number 1 is skipped: 0 key files give -0, 1 gives -2, 2 gives -3.
    return numberedName(roomHost, existingKeyFiles == 0 ? 0 : existingKeyFiles + 1);
}

std::optional<RoomKey> read(const std::filesystem::path& path)
{
    const auto lines = textfile::readLines(path);
    if (!lines) return std::nullopt;
    // Lines past the end read as empty, so a two-line file gives an empty browser PP and room
    // host.
    const auto line = [&](std::size_t i) { return i < lines->size() ? (*lines)[i] : std::string(); };
    return RoomKey{line(0), line(1), line(2), line(3)};
}

bool write(const std::filesystem::path& path, const RoomKey& key)
{
    return textfile::writeLines(path, {key.playerId, key.browserPN, key.browserPP, key.roomHost}, true);
}

std::optional<std::string> create(const ProgramFolder& folder, const RoomKey& key)
{
    const std::size_t count = folder.list(std::string(Pattern)).size();
    std::size_t number = count == 0 ? 0 : count + 1;
    std::string name = numberedName(key.roomHost, number);
    // With 2 key files the count gives 3; if -3 exists, -4 is tried, and so on until a name is
    // free.
    while (folder.exists(name))
        name = numberedName(key.roomHost, ++number);
    const auto path = folder.resolve(name);
    if (path.empty() || !write(path, key)) return std::nullopt;
    return name;
}

} // namespace vantor::roomkeyfile
