/*
 * Checks that ProgramFolder maps backslash, leading-separator and mixed-case names onto files
 * under its folder, refuses names that would leave it, and that wildcardMatch ignores case, must
 * match the whole name and lets ? stand for exactly one character.
 */
#include "platform/ProgramFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(ProgramFolderTest, ResolvesNamesIgnoringCase)
{
    test::TempFolder folder;
    folder.write("sounds/Ring.wav", "x");
    folder.write("A.keys", "1");
    folder.write("b.KEYS", "2");
    folder.write("c.txt", "3");
    ProgramFolder program(folder.path());
    EXPECT_EQ(program.resolve("\\Sounds\\ring.WAV"), folder / "sounds/Ring.wav");
    // The existing folder takes its spelling on disk, while the missing file keeps the spelling
    // asked for.
    EXPECT_EQ(program.resolve("Sounds/new.wav"), folder / "sounds/new.wav");
    EXPECT_TRUE(program.exists("SOUNDS"));
    EXPECT_EQ(program.list("*.keys"), (std::vector<std::string>{"A.keys", "b.KEYS"}));
    // An empty path is the answer for any name that would leave the folder, relative or absolute.
    EXPECT_TRUE(program.resolve("../x").empty());
    EXPECT_TRUE(program.resolve("/etc/passwd").empty());
}

TEST(WildcardMatch, Rows)
{
    EXPECT_TRUE(wildcardMatch("*.keys", "Rm-PtoP-QFX003-00113-0.keys"));
    EXPECT_FALSE(wildcardMatch("*.keys", "x.keys.bak"));
    EXPECT_TRUE(wildcardMatch("Seat?.jpg", "SEAT3.JPG"));
    EXPECT_FALSE(wildcardMatch("Seat?.jpg", "Seat10.jpg"));
}

} // namespace
} // namespace vantor
