#pragma once

#include "services/ServiceSettings.h"

#include <optional>
#include <string_view>

namespace vantor {

// The room's answer to a registered player who asks for the avatar upload login: three lines
// (CR LF or LF), the FTP user, the password and the port (1 to 65535). Nothing for any other text:
// an empty or missing user or password, a control character, a bad port, more lines.
std::optional<FtpLogin> readUploadLogin(std::string_view reply);

} // namespace vantor
