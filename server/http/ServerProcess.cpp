/*
 * Holds a flock on a data folder's lock file, and routes stop signals to the one thread that waits
 * for them.
 */
#include "server/http/ServerProcess.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

namespace vantor::server {

FolderLock::FolderLock(const std::filesystem::path& folder, const std::string& lockFileName)
{
    m_fd = ::open((folder / lockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Not acquired when the file cannot be opened or the lock is held elsewhere; LOCK_NB makes
    // this fail at once instead of waiting.
    m_acquired = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0) ::close(m_fd);
}

StopSignals::StopSignals()
{
    sigemptyset(&m_signals);
    sigaddset(&m_signals, SIGTERM);
    sigaddset(&m_signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int StopSignals::wait()
{
    int signal = 0;
    sigwait(&m_signals, &signal);
    return signal;
}

} // namespace vantor::server
