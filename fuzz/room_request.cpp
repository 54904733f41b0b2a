// Any request target against a room service with the demo rooms: the page routing, the table,
// registration and web pages with whatever query values come, on a real store.

#include "FuzzCheck.h"

#include "server/holdem/EngineGameFactory.h"
#include "server/http/RequestTarget.h"
#include "server/room/RoomService.h"
#include "server/store/SqliteRoomStore.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unistd.h>

using namespace vantor::server;

namespace {

// A clock whose steady time is a field the harness advances by hand. Its wall time stays at the
// default time_point.
class StillClock final : public RoomClock
{
public:
    std::chrono::steady_clock::time_point steadyNow() const override { return m_now; }
    std::chrono::system_clock::time_point wallNow() const override { return {}; }
    std::chrono::steady_clock::time_point m_now{};
};

struct FuzzedRoom
{
    // The process id in the folder name keeps parallel fuzzing processes on separate stores.
    // Members are built in declaration order, so the store, deck, clock and settings exist before
    // the service that takes them.
    FuzzedRoom()
        : folder(std::filesystem::temp_directory_path() / ("vantor-fuzz-room-" + std::to_string(getpid()))),
          store(folder), random(7), service(store, random, clock, engineGameFactory(), settings())
    {
        service.start();
        service.createDemo();
    }
    static RoomServiceSettings settings()
    {
        RoomServiceSettings settings;
        // Burst limits this high keep fuzzed registrations and logins from being refused by rate
        // limiting.
        settings.registrationBurst = 1e9;
        settings.loginFailureBurst = 1e9;
        return settings;
    }
    std::filesystem::path folder;
    SqliteRoomStore store;
    SeededDeckRandom random;
    StillClock clock;
    RoomService service;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One room serves the whole run, so the store and service state build up across inputs.
    static FuzzedRoom room;
    if (size == 0) return 0;
    room.clock.m_now += std::chrono::milliseconds(data[0] * 20);
    auto request = parseRequestTarget(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!request) return 0;
    request->peer = "10.0.0." + std::to_string(data[0]);
    const HttpReply reply = room.service.handle(*request);
    FUZZ_CHECK(reply.status == 200 || reply.status == 400 || reply.status == 404 || reply.status == 503);
    // Every byte of an error body except the last must be printable. An empty body makes size()-1
    // the largest size_t, and substr then yields the empty string.
    if (reply.status != 200)
        for (char c : reply.body.substr(0, reply.body.size() - 1))
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
    // A first byte divisible by 16 (16 of the 256 values) also runs a service tick.
    if (data[0] % 16 == 0) room.service.tick();
    return 0;
}
