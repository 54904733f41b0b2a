#include "server/http/ServerProcess.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace vantor::server {
namespace {

// One serving process per data folder and lock name: a second holder is refused while the first
// holds the lock, and gets it once the first lets go; another server's lock file is apart.
TEST(ServerProcessTest, AFolderLockIsHeldByOneHolderAtATime)
{
    test::TempFolder folder;
    std::optional<FolderLock> first(std::in_place, folder.path(), "VantorRoom.lock");
    ASSERT_TRUE(first->acquired());
    EXPECT_FALSE(FolderLock(folder.path(), "VantorRoom.lock").acquired());
    EXPECT_TRUE(FolderLock(folder.path(), "VantorMaker.lock").acquired());
    first.reset();
    EXPECT_TRUE(FolderLock(folder.path(), "VantorRoom.lock").acquired());
    EXPECT_FALSE(FolderLock(folder.path() / "missing", "VantorRoom.lock").acquired());
}

} // namespace
} // namespace vantor::server
