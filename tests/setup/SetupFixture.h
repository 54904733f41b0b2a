#pragma once

#include "platform/EventLog.h"
#include "platform/WindowsLayer.h"
#include "setup/InstallPlan.h"
#include "support/TempFolder.h"
#include "update/UpdateFakes.h"

#include <filesystem>
#include <string>

namespace vantor::test::setup {

// An installer's source folder with every file of the install (contents tagged by edition, so a
// second edition differs in every file; its version.txt names the edition's version) and an
// install root beside it.
class SetupFolders
{
public:
    SetupFolders() { writeSource("v1"); }

    // Editions v1, v2, ... ship versions 1.0, 1.1, ...
    void writeSource(const std::string& edition)
    {
        source.write("VantorPoker.exec", "#!/bin/sh\necho VantorPoker " + edition + "\n");
        source.write("VantorUP", "#!/bin/sh\necho VantorUP " + edition + "\n");
        for (const char* name : {"TRVXuniverse.txt", "PokerFaces.txt", "update.txt", "VantorSettings.txt"})
            source.write(name, std::string(name) + " " + edition + "\r\n");
        source.write("version.txt", versionOf(edition) + "\r\n");
        for (const std::string& sound : installedSounds())
            source.write("Sounds/" + sound, "sound " + sound + " " + edition);
        source.write("Avatars/Avatar1.jpg", "picture 1 " + edition);
        source.write("Avatars/Avatar2.jpg", "picture 2 " + edition);
        // Windows components a Windows source folder would hold.
        source.write("MSINET.OCX", "control");
        source.write("reg-fix.bat", "regsvr32 MSINET.OCX");
    }

    static std::string versionOf(const std::string& edition)
    {
        return "1." + std::to_string(std::stoi(edition.substr(1)) - 1);
    }

    TempFolder source;
    TempFolder root;
};

} // namespace vantor::test::setup
