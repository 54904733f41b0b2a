#pragma once

#include <csignal>
#include <filesystem>
#include <string>

namespace vantor::server {

// An exclusive lock on a lock file (e.g. "VantorRoom.lock") in a server's data folder, held by the
// serving process for its whole run, so that two processes never serve the same data. The kernel
// releases it on destruction or when the process ends, also when it is killed.
class FolderLock
{
public:
    FolderLock(const std::filesystem::path& folder, const std::string& lockFileName);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool acquired() const { return m_acquired; }

private:
    int m_fd = -1;
    bool m_acquired = false;
};

// The way a server process is told to stop: made before any thread starts, it blocks SIGTERM and
// SIGINT for this thread and every thread started after it (so only wait() receives them) and
// ignores SIGPIPE, so a peer that closes its end never kills the server.
class StopSignals
{
public:
    StopSignals();
    // Waits for SIGTERM or SIGINT and returns its number.
    int wait();

private:
    sigset_t m_signals{};
};

} // namespace vantor::server
