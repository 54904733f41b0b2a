#pragma once

#include <filesystem>

namespace vantor::maker {

// An exclusive lock on "VantorMaker.lock" in the data folder, held by the serving process for its
// whole run, so that two VantorMakers never deliver the same outbox. Released on destruction or
// when the process ends, also when it is killed.
class MakerFolderLock
{
public:
    explicit MakerFolderLock(const std::filesystem::path& folder);
    ~MakerFolderLock();
    MakerFolderLock(const MakerFolderLock&) = delete;
    MakerFolderLock& operator=(const MakerFolderLock&) = delete;

    bool acquired() const { return m_acquired; }

private:
    int m_fd = -1;
    bool m_acquired = false;
};

} // namespace vantor::maker
