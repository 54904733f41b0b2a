#pragma once

#include <string_view>

namespace vantor::accountmessages {

// Shown when a file of the player's account cannot be written in the program folder.
constexpr std::string_view NoWriteAccessText =
    "Restart the program and Run As Administrator to use this feature";
constexpr std::string_view NoWriteAccessTitle = "Run As Administrator required to use this feature";

// Shown in the password windows when the new and the confirmed password differ.
constexpr std::string_view PasswordMismatch = "PASSWORD DID NOT MATCH - PLEASE RE-ENTER ";

// Shown instead of a stored password: the password file holds only its hash.
constexpr std::string_view StoredPasswordMask = "********";

} // namespace vantor::accountmessages
