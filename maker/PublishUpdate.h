#pragma once

#include "protocol/signing/SigningKeys.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::maker {

// Publishes a build of the player program in an update folder (DATA/update, served below
// "/vpl/update/usa/"): the program file "download/VantorPoker", its signature file
// "download/VantorPoker.sig" (signed for this version, size and hash with the publisher's secret
// key), then "Update-1.txt" holding the version and CR LF. Each file is replaced in one step and
// the version file comes last, so a player program never reads a version whose files are not in
// place; a player program that read the previous version just before finds a signature for
// another version and changes nothing. The version must be a version number starting with "1"
// (protocol/signing/VersionOrder.h; the player program ignores every other version and takes only
// a newer one than it has); the program must not be empty. On failure error
// says why and the published version is unchanged.
bool publishUpdate(const std::filesystem::path& updateFolder, const signing::SecretKey& secretKey,
                   std::string_view version, std::string_view program, std::string& error);

// "VantorMaker keygen KEYFILE [PUBFILE]": a new publisher key pair; the secret key (owner-only)
// into KEYFILE, which must not exist yet, and the public key into PUBFILE (KEYFILE + ".pub").
int runKeygen(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
// "VantorMaker publish --data DIR --key KEYFILE BUILD VERSION": publishes the program file BUILD
// as VERSION in DIR/update.
int runPublish(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace vantor::maker
