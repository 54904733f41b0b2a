#include "platform/ProgramFolder.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vantor {
namespace {

TEST(LeadingNumber, ReadsTheNumericPrefix)
{
    const std::pair<const char*, std::int64_t> rows[] = {
        {"", 0}, {"abc", 0}, {"12abc", 12}, {" 7", 7}, {"-3", -3}, {"2.5", 2}, {"0012", 12}, {"99999999999", 99999999999},
    };
    for (const auto& [text, value] : rows) EXPECT_EQ(leadingInt(text), value) << text;
    EXPECT_DOUBLE_EQ(leadingValue("2.5/5"), 2.5);
    EXPECT_DOUBLE_EQ(leadingValue("x"), 0.0);
}

TEST(PercentEncoding, EncodesEverythingButUnreservedCharacters)
{
    EXPECT_EQ(percentEncode("Ann & Bob #1 = 100%"), "Ann%20%26%20Bob%20%231%20%3D%20100%25");
    EXPECT_EQ(percentEncode("a-b.c_d~e"), "a-b.c_d~e");
    EXPECT_EQ(percentDecode(percentEncode("x : hi & bye #2 +")), "x : hi & bye #2 +");
    EXPECT_EQ(percentDecode("100%"), "100%");
    EXPECT_EQ(percentDecode("%4"), "%4");
}

TEST(Utf8Prefix, CutsBetweenCharacters)
{
    struct Row
    {
        std::string text;
        std::size_t count;
        std::size_t bytes;
    };
    const Row rows[] = {
        {"abc", 2, 2},
        {"abc", 9, 3},
        {"", 3, 0},
        {"\xC3\xA9t\xC3\xA9", 1, 2},         // "été": é is two bytes
        {"\xC3\xA9t\xC3\xA9", 3, 5},
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, 3}, // "€€"
        {"\xF0\x9F\x82\xA1x", 1, 4},          // a four-byte card symbol
        {"\x80\x80" "a", 2, 2},                   // stray continuation bytes count one each
        {"\xC3", 1, 1},                          // a lead byte cut off at the end
    };
    for (const auto& row : rows) EXPECT_EQ(utf8PrefixLength(row.text, row.count), row.bytes) << row.text;
}

TEST(ProgramFolderTest, ResolvesNamesIgnoringCase)
{
    test::TempFolder folder;
    folder.write("sounds/Ring.wav", "x");
    folder.write("A.keys", "1");
    folder.write("b.KEYS", "2");
    folder.write("c.txt", "3");
    ProgramFolder program(folder.path());
    EXPECT_EQ(program.resolve("\\Sounds\\ring.WAV"), folder / "sounds/Ring.wav");
    EXPECT_EQ(program.resolve("Sounds/new.wav"), folder / "sounds/new.wav");
    EXPECT_TRUE(program.exists("SOUNDS"));
    EXPECT_EQ(program.list("*.keys"), (std::vector<std::string>{"A.keys", "b.KEYS"}));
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

TEST(TextFileTest, WritesCrLfLinesAndOwnerOnlyFiles)
{
    test::TempFolder folder;
    ASSERT_TRUE(textfile::writeLines(folder / "k.keys", {"id", "pn"}, true));
    EXPECT_EQ(folder.read("k.keys"), "id\r\npn\r\n");
    struct stat info{};
    ASSERT_EQ(::stat((folder / "k.keys").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(textfile::readFirstLine(folder / "k.keys"), "id");
    EXPECT_EQ(textfile::readFirstLine(folder / "missing"), "");
    EXPECT_FALSE(textfile::readLines(folder / "missing").has_value());
}

} // namespace
} // namespace vantor
