#pragma once

#include <string>
#include <vector>

namespace vantor {

// The settings file a new install starts with ("VantorSettings.txt", laid down by the installer
// where the program folder has none): it names every setting with the program's own default, each
// line behind a "#", so the file sets nothing and the program's built-in defaults stay in force
// (also those a later version changes) until the player or the room host takes the "#" away and
// sets a value. Logins that the room host or the maker give (access ids, the upload login, the
// browser credentials) are named without a value.
std::vector<std::string> defaultSettingsFile();

} // namespace vantor
