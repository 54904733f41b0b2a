/*
 * Checks the avatar slot files of the program folder. parseSlots turns file lines into six slot
 * paths, formatSlots turns slots back into six lines, and readSlots/writeSlots and
 * readHome/writeHome do the same through files in a ProgramFolder. A slot line is the path
 * followed by one closing character, written as ';', and saved lines end in CR LF.
 */
#include "services/AvatarFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(AvatarFiles, SlotsFromTheFilesLines)
{
    const struct
    {
        std::vector<std::string> lines;
        avatarfiles::Slots slots;
    } cases[] = {
        {{"/a/one.jpg;", ";", "/a/three.jpg;", ";", ";", "/a/six.jpg;"},
         {"/a/one.jpg", "", "/a/three.jpg", "", "", "/a/six.jpg"}},
        // Fewer lines fill the first slots and leave the others empty.
        {{"/a/one.jpg;", "/a/two.jpg;"}, {"/a/one.jpg", "/a/two.jpg", "", "", "", ""}},
        {{}, {}},
        // Lines past the sixth are ignored; an empty line is an empty slot.
        {{"", "b;", "c;", "d;", "e;", "f;", "g;"}, {"", "b", "c", "d", "e", "f"}},
        // The last character goes whatever it is.
        {{"/a/one.jpgX"}, {"/a/one.jpg", "", "", "", "", ""}},
    };
    // Each case compares whole Slots values, so the empty line list must give six empty slots, the
    // same value as Slots{}.
    for (const auto& c : cases)
        EXPECT_EQ(avatarfiles::parseSlots(c.lines), c.slots);
}

TEST(AvatarFiles, SavingAlwaysWritesSixLines)
{
    EXPECT_EQ(avatarfiles::formatSlots({"/a/one.jpg", "", "", "", "", "/a/six.jpg"}),
              (std::vector<std::string>{"/a/one.jpg;", ";", ";", ";", ";", "/a/six.jpg;"}));
    // Default slots are all empty, and each empty slot still writes a lone ';', so the file always
    // keeps six lines.
    EXPECT_EQ(avatarfiles::formatSlots({}), std::vector<std::string>(6, ";"));
}

TEST(AvatarFiles, FilesOfTheProgramFolder)
{
    test::TempFolder folder;
    const ProgramFolder program(folder.path());
    // With neither file present, reading gives empty slots and an empty home path rather than
    // failing.
    EXPECT_EQ(avatarfiles::readSlots(program), avatarfiles::Slots{});
    EXPECT_EQ(avatarfiles::readHome(program), "");
    // The file is found whatever the letter case of its name. The CR LF is dropped before the
    // closing character is cut, so "/x/a.jpg;\r\n" reads as "/x/a.jpg".
    folder.write("pokerfaces.TXT", "/x/a.jpg;\r\n;\r\n");
    EXPECT_EQ(avatarfiles::readSlots(program)[0], "/x/a.jpg");
    ASSERT_TRUE(avatarfiles::writeSlots(program, {"/x/b.jpg", "", "", "", "", ""}));
    // Writing goes to the file already there, under its existing name, and pads the one filled
    // slot out to six lines.
    EXPECT_EQ(folder.read("pokerfaces.TXT"), "/x/b.jpg;\r\n;\r\n;\r\n;\r\n;\r\n;\r\n");
    ASSERT_TRUE(avatarfiles::writeHome(program, "/x/b.jpg"));
    EXPECT_EQ(folder.read("HomeAvatar.txt"), "/x/b.jpg\r\n");
    EXPECT_EQ(avatarfiles::readHome(program), "/x/b.jpg");
}

} // namespace
} // namespace vantor
