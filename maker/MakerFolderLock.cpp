/*
 * Opens or creates VantorMaker.lock with owner-only mode and tries a non-blocking exclusive flock
 * on it. Closing the descriptor in the destructor releases the lock.
 */
#include "maker/MakerFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vantor::maker {

MakerFolderLock::MakerFolderLock(const std::filesystem::path& folder)
{
    m_fd = ::open((folder / "VantorMaker.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    m_acquired = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

MakerFolderLock::~MakerFolderLock()
{
    if (m_fd >= 0) ::close(m_fd);
}

} // namespace vantor::maker
