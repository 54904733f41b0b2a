#pragma once

#include "platform/ProgramFolder.h"
#include "platform/SecretSource.h"

#include <optional>
#include <string>

namespace vantor::drawerkeys {

// The key that proves a lock box drawer was registered from this program: 32 random bytes as 64
// hex digits, made at the drawer's first registration and kept in the program folder beside the
// room key files as "LockBox-<box number>-<player id>.key", readable by its owner only. The maker
// keeps only its hash and takes a withdrawal of the drawer only with the key, so nobody who knows
// the drawer's (public) name can order its money elsewhere.

// "LockBox-003-00113-K7QX2M.key"; empty when the box number or player id is not one.
std::string fileName(const std::string& boxNumber, const std::string& playerId);
// The drawer's key, or nothing when this program holds none (or the file is damaged).
std::optional<std::string> read(const ProgramFolder& folder, const std::string& boxNumber,
                                const std::string& playerId);
// The drawer's key, made and written (owner-only) when there is none yet; nothing when it cannot
// be made or written.
std::optional<std::string> readOrMake(const ProgramFolder& folder, const std::string& boxNumber,
                                      const std::string& playerId, SecretSource& secrets);

} // namespace vantor::drawerkeys
