/*
 * Opens or creates the lock file owner-only and tries a non-blocking exclusive flock; if opening
 * or locking fails, acquired() is false and nothing waits.
 */
#include "server/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vantor::server {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    m_fd = ::open((folder / "VantorRoom.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    m_acquired = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

DataFolderLock::~DataFolderLock()
{
    if (m_fd >= 0) ::close(m_fd);
}

} // namespace vantor::server
