#pragma once

#include <filesystem>

namespace vantor::server {

// An exclusive lock on "VantorRoom.lock" in the data folder, held by the serving process for
// its whole run (and briefly by an admin command that finds no server). Released on
// destruction or when the process ends, also when it is killed.
class DataFolderLock
{
public:
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool acquired() const { return m_acquired; }

private:
    int m_fd = -1;
    bool m_acquired = false;
};

} // namespace vantor::server
