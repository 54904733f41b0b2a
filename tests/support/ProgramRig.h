#pragma once

#include "lobby/PlayerProgram.h"
#include "platform/CurlConnection.h"

#include "support/FakeConnection.h"
#include "support/RecordingEnvironment.h"
#include "support/TempFolder.h"
#include "support/UnusedAddress.h"

#include <filesystem>

#include <chrono>
#include <map>
#include <memory>

namespace vantor::test {

// The player program on a temp program folder, with recording message boxes, program control and
// sound player.
// Write the folder's files first, then build it on in-memory connections (one per name, reachable
// by name) or on real connections to a room server. Users link vantor_lobby.
struct ProgramRig
{
    void build()
    {
        program = std::make_unique<PlayerProgram>(
            folder.path(),
            [this](ConnectionName name) {
                auto connection = std::make_unique<FakeConnection>();
                fakes[name] = connection.get();
                return connection;
            },
            messages, control, &sounds);
    }

    // A folder without a settings file gets one that points the update check and the maker's
    // services at an address where nothing listens, so a VantorMaker running on this machine
    // (on the default address) cannot update or answer a test's program.
    void buildLive()
    {
        if (!std::filesystem::exists(folder / "VantorSettings.txt"))
            folder.write("VantorSettings.txt",
                         "UpdateServer=" + unusedAddress() + "\r\nMakerAddress=" + unusedAddress() + "\r\n");
        program = std::make_unique<PlayerProgram>(
            folder.path(),
            [](ConnectionName) { return std::make_unique<CurlConnection>(std::chrono::seconds(20)); },
            messages, control, &sounds, files, pictures);
    }

    // The in-memory connection of a name (after build()).
    FakeConnection& fake(ConnectionName name) { return *fakes.at(name); }

    TempFolder folder;
    RecordingMessages messages;
    RecordingProgramControl control;
    FileChooser* files = nullptr; // the avatar selector's file dialog; none chooses nothing
    PictureConverter* pictures = nullptr; // what makes a chosen picture fit; none takes JPEGs as they are
    RecordingSoundPlayer sounds;
    std::map<ConnectionName, FakeConnection*> fakes;
    std::unique_ptr<PlayerProgram> program;
};

} // namespace vantor::test
