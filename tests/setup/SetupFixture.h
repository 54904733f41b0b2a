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
// second edition differs in every file) and an install root beside it.
class SetupFolders
{
public:
    SetupFolders() { writeSource("v1"); }

    void writeSource(const std::string& edition)
    {
        source.write("VantorPoker.exec", "#!/bin/sh\necho VantorPoker " + edition + "\n");
        source.write("VantorUP", "#!/bin/sh\necho VantorUP " + edition + "\n");
        for (const char* name : {"TRVXuniverse.txt", "PokerFaces.txt", "version.txt", "update.txt"})
            source.write(name, std::string(name) + " " + edition + "\r\n");
        for (const std::string& sound : installedSounds())
            source.write("Sounds/" + sound, "sound " + sound + " " + edition);
        source.write("Avatars/Avatar1.jpg", "picture 1 " + edition);
        source.write("Avatars/Avatar2.jpg", "picture 2 " + edition);
        // Windows components a Windows source folder would hold.
        source.write("MSINET.OCX", "control");
        source.write("reg-fix.bat", "regsvr32 MSINET.OCX");
    }

    TempFolder source;
    TempFolder root;
};

} // namespace vantor::test::setup
