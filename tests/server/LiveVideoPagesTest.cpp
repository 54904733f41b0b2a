/*
 * Checks the live-video helpers: fillFields writes a dealer flag and URLs for the dealer and seats
 * 1 to 9, built from the given host, into fixed record slots and leaves a record shorter than
 * those slots untouched. page serves only Dealer.mp4 and Seat1 to Seat9 from the video folder as
 * video/mp4 and answers 404 otherwise.
 */
#include "server/room/LiveVideoPages.h"

#include "protocol/RecordFields.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vantor::server {
namespace {

TEST(LiveVideoPagesTest, FieldsNameTheDealerAndEverySeat)
{
    std::vector<std::string> fields(field::Capacity);
    livevideo::fillFields(fields, "10.1.2.3:8080");
    EXPECT_EQ(fields[field::LiveDealer], "1");
    EXPECT_EQ(fields[field::DealerVideo], "http://10.1.2.3:8080/live/Dealer.mp4");
    // Seat N lands at index 77 + N, so 78, 82 and 86 hold seats 1, 5 and 9, and the neighbours 77
    // and 87 stay empty.
    EXPECT_EQ(fields[78], "http://10.1.2.3:8080/live/Seat1.mp4");
    EXPECT_EQ(fields[82], "http://10.1.2.3:8080/live/Seat5.mp4");
    EXPECT_EQ(fields[86], "http://10.1.2.3:8080/live/Seat9.mp4");
    EXPECT_EQ(fields[77], "");
    EXPECT_EQ(fields[87], "");
    std::vector<std::string> short_(10);
    livevideo::fillFields(short_, "h"); // a record too short for the fields is left alone
    EXPECT_EQ(short_, std::vector<std::string>(10));
}

TEST(LiveVideoPagesTest, ServesOnlyTheTenVideoNames)
{
    test::TempFolder folder;
    folder.write("Dealer.mp4", "dealer bytes");
    folder.write("Seat3.mp4", "seat three");
    folder.write("secret.txt", "not served");
    const auto videos = folder.path();

    const HttpReply dealer = livevideo::page(videos, "/live/Dealer.mp4");
    EXPECT_EQ(dealer.status, 200);
    EXPECT_EQ(dealer.contentType, "video/mp4");
    EXPECT_EQ(dealer.body, "dealer bytes");
    EXPECT_EQ(livevideo::page(videos, "/live/Seat3.mp4").body, "seat three");

    // Seat4.mp4 is a valid name whose file is absent; the other paths test traversal, seat numbers
    // out of range, extra suffixes, a trailing slash and the wrong prefix.
    for (const char* path :
         {"/live/Seat4.mp4", "/live/secret.txt", "/live/../secret.txt", "/live/Seat0.mp4", "/live/Seat10.mp4",
          "/live/Dealer.mp4x", "/live/", "/live/Seat3.mp4/", "/other/Dealer.mp4"})
        EXPECT_EQ(livevideo::page(videos, path).status, 404) << path;
    EXPECT_EQ(livevideo::page({}, "/live/Dealer.mp4").status, 404) << "no video folder";
}

} // namespace
} // namespace vantor::server
