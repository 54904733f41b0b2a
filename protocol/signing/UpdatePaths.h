#pragma once

#include <string_view>

namespace vantor::updatepaths {

// Where the maker's web server publishes updates of the player program, below its address. The
// publisher lays out three files in its update folder (served as Folder):
//   Update-1.txt                 the published version on its first line
//   download/VantorPoker         the program file of that version
//   download/VantorPoker.sig     its signature file (protocol/signing/UpdateSignature.h)
// and writes Update-1.txt last, so a player program never reads a version whose files are not
// there yet.
inline constexpr std::string_view Folder = "/vpl/update/usa/";
inline constexpr std::string_view VersionFile = "/vpl/update/usa/Update-1.txt";
inline constexpr std::string_view ProgramFile = "/vpl/update/usa/download/VantorPoker";
inline constexpr std::string_view SignatureFile = "/vpl/update/usa/download/VantorPoker.sig";

} // namespace vantor::updatepaths
