/*
 * Finds, and when needed makes, a drawer's key file in the program folder. fileName builds the
 * name from a checked box number and player id. read takes the file's first line only when it has
 * the form of a drawer key. readOrMake falls back to a new secret, writes it and reads it back
 * through read.
 */
#include "services/DrawerKeys.h"

#include "platform/TextFile.h"
#include "protocol/MailValues.h"

namespace vantor::drawerkeys {

std::string fileName(const std::string& boxNumber, const std::string& playerId)
{
    // Either value failing its check gives an empty name, which read and readOrMake treat as no
    // key.
    if (!mailvalue::isBoxNumber(boxNumber) || !mailvalue::isPlayerId(playerId)) return {};
    return "LockBox-" + boxNumber + "-" + playerId + ".key";
}

std::optional<std::string> read(const ProgramFolder& folder, const std::string& boxNumber,
                                const std::string& playerId)
{
    const std::string name = fileName(boxNumber, playerId);
    if (name.empty()) return std::nullopt;
    const std::string key = textfile::readFirstLine(folder.resolve(name));
    if (!mailvalue::isDrawerKey(key)) return std::nullopt;
    return key;
}

std::optional<std::string> readOrMake(const ProgramFolder& folder, const std::string& boxNumber,
                                      const std::string& playerId, SecretSource& secrets)
{
    if (auto key = read(folder, boxNumber, playerId)) return key;
    const std::string name = fileName(boxNumber, playerId);
    if (name.empty()) return std::nullopt;
    // Half the key's character count is asked for, and a result that fails the key check is never
    // written.
    const std::string key = secrets.hexSecret(mailvalue::DrawerKeyCharacters / 2);
    if (!mailvalue::isDrawerKey(key)) return std::nullopt;
    const auto path = folder.resolve(name);
    if (path.empty() || !textfile::writeLines(path, {key}, true)) return std::nullopt;
    // What was written is what counts: read it back.
    return read(folder, boxNumber, playerId);
}

} // namespace vantor::drawerkeys
