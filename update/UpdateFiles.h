#pragma once

namespace vantor::updatefiles {

// The files of the program folder that the update check and the update applier share. Names
// resolve case-insensitively in the program folder ("update.txt" and "Update.txt" are one file).
inline constexpr const char* VersionFile = "version.txt";  // the installed version, first line
inline constexpr const char* PublishedFile = "update.txt"; // the last published version file read
inline constexpr const char* Download = "VantorPoker.download";    // the new program while it arrives
inline constexpr const char* NewProgram = "VantorPoker.new";       // the verified new program
inline constexpr const char* NewSignature = "VantorPoker.new.sig"; // the signature of the download
inline constexpr const char* Program = "VantorPoker";              // the player program
inline constexpr const char* OldProgram = "VantorPoker.old";       // kept until the new one started
inline constexpr const char* Applier = "VantorUP";                 // the update applier
// The published version whose update could not be handed over (no update applier), told to the
// player once: the first line.
inline constexpr const char* NoticeFile = "UpdateNotice.txt";

} // namespace vantor::updatefiles
