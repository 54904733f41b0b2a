#pragma once

#include "server/store/RoomStore.h"

#include <filesystem>
#include <mutex>

struct sqlite3;

namespace vantor::server {

// The embedded store: one SQLite file "VantorRoom.db" in the data folder, in WAL mode, every
// batch of changes in one transaction. All statements bind their values; no outside text ever
// becomes part of the SQL. Safe to call from several threads (calls are serialized).
class SqliteRoomStore final : public RoomStore
{
public:
    // Opens (creating when missing) the store in the folder; throws std::runtime_error.
    explicit SqliteRoomStore(const std::filesystem::path& folder);
    ~SqliteRoomStore() override;
    SqliteRoomStore(const SqliteRoomStore&) = delete;
    SqliteRoomStore& operator=(const SqliteRoomStore&) = delete;

    static constexpr const char* FileName = "VantorRoom.db";
    // The lock file beside it that the serving process (or an admin command that finds none)
    // holds, so that two processes never open the same data.
    static constexpr const char* LockFileName = "VantorRoom.lock";

    int returnStacks() override;
    int removeOrphanAccounts() override;
    StoredState load() override;
    void apply(const std::vector<StoreChange>& batch) override;

    std::int64_t queueCommand(const std::vector<std::string>& arguments) override;
    std::vector<QueuedCommand> pendingCommands() override;
    void finishCommand(std::int64_t id, int exitCode, const std::string& output) override;
    std::optional<std::pair<int, std::string>> commandResult(std::int64_t id) override;

private:
    class Statement;
    void exec(const char* sql);
    void applyOne(const StoreChange& change);

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};

} // namespace vantor::server
