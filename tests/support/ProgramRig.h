#pragma once

#include "lobby/PlayerProgram.h"
#include "platform/CurlConnection.h"

#include "support/FakeConnection.h"
#include "support/RecordingEnvironment.h"
#include "support/TempFolder.h"

#include <chrono>
#include <map>
#include <memory>

namespace vantor::test {

// The player program on a temp program folder, with recording message boxes and program control.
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
            messages, control);
    }

    void buildLive()
    {
        program = std::make_unique<PlayerProgram>(
            folder.path(),
            [](ConnectionName) { return std::make_unique<CurlConnection>(std::chrono::seconds(20)); },
            messages, control);
    }

    // The in-memory connection of a name (after build()).
    FakeConnection& fake(ConnectionName name) { return *fakes.at(name); }

    TempFolder folder;
    RecordingMessages messages;
    RecordingProgramControl control;
    std::map<ConnectionName, FakeConnection*> fakes;
    std::unique_ptr<PlayerProgram> program;
};

} // namespace vantor::test
