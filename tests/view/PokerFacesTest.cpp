/*
 * Checks how seat face pictures are fetched, stored and shown. The rig seats the player and puts 0
 * in all nine face fields. A test then sets face addresses, queues replies on the pull stub and
 * runs AmPokerFaces. Afterwards it inspects the requested addresses, the files in the rig folder
 * and the face control at each seat's display position. Further checks pin cleanFaceFields
 * emptying short fields, isFacePicture accepting only JPEG or PNG bodies up to MaxFaceBytes,
 * isWebAddress accepting only http and https, and the timer path that starts the pass.
 */
#include "view/PokerFaces.h"
#include "support/PushUrl.h"
#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "view/SeatDisplayControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

using seatctl::at;
using test::RecordReply;
using test::WindowRig;

// Picture-like bodies: a JPEG and a PNG signature followed by a marker text.
std::string jpeg(const std::string& marker)
{
    // Only the leading bytes form the signature; the marker text keeps bodies apart when file
    // contents are compared.
    return std::string("\xFF\xD8\xFF\xE0", 4) + marker;
}
std::string png(const std::string& marker)
{
    return std::string("\x89PNG\r\n\x1A\n", 8) + marker;
}

// isFacePicture takes raw bytes, so text bodies are copied into a byte vector first.
std::vector<unsigned char> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Builds a seat-numbered web address under a fixed host; the requested-address checks compare
// against this exact text.
std::string faceAddress(int seat)
{
    return "http://10.0.0.9/QFX003-00300/faces/seat" + std::to_string(seat) + ".jpg";
}

// A seated table window (own seat s) with no faces in the record.
struct FaceRig : WindowRig
{
    // Each face field starts as 0, which counts as no face, so only the seats a test sets get a
    // download.
    explicit FaceRig(const std::string& own = "5")
    {
        record().set(field::OwnSeat, own);
        for (int k = 1; k <= 9; ++k)
            record().set(field::SeatFaces + k - 1, "0");
    }
    void setFace(int seat, const std::string& address) { record().set(field::SeatFaces + seat - 1, address); }
    Control& faceAtSeat(int seat)
    {
        // Face controls are indexed by display position, so the seat is turned through the own
        // seat first; with own seat 5, seat 3 is position 2.
        return form()[at(seatctl::Faces, displayPositionOfSeat(seat, record().ownSeat()))];
    }
    void pass() { window.steps().seats.AmPokerFaces(); }
};

TEST(PokerFacesTest, FaceFieldsOfFourCharactersOrFewerAreEmptied)
{
    // Only length counts: four characters or fewer, even abcd or http, become empty, while the
    // five-character 00000 stays even though it is no address.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"0", ""},    {"", ""},           {"abcd", ""},       {"abc", ""},
        {"http", ""}, {"00000", "00000"}, {"abcde", "abcde"}, {faceAddress(1), faceAddress(1)}};
    for (const auto& [before, after] : table) {
        TableRecord record;
        // Fields 112 to 120 are written as the face fields. The neighbours before the first face
        // field and after seat 9's field hold 0, which cleaning would empty, so their unchanged
        // value shows the cleaning stops at both ends.
        for (int f = 112; f <= 120; ++f)
            record.set(f, before);
        record.set(field::SeatFaces - 1, "0");
        record.set(field::seatField(field::SeatFaces, 9) + 1, "0");
        PokerFaces::cleanFaceFields(record);
        for (int f = 112; f <= 120; ++f)
            EXPECT_EQ(record[f], after) << "[" << before << "] field " << f;
        EXPECT_EQ(record[field::SeatFaces - 1], "0"); // neighbours untouched
        EXPECT_EQ(record[field::seatField(field::SeatFaces, 9) + 1], "0");
    }
}

TEST(PokerFacesTest, OnlyJpegAndPngPicturesWithinTheLimitCount)
{
    // The limit includes MaxFaceBytes itself: a 4-byte JPEG signature plus MaxFaceBytes - 4 bytes
    // is exactly MaxFaceBytes and passes, while one byte more fails. Cut-short signatures, other
    // formats and error pages also fail.
    const std::vector<std::pair<std::string, bool>> table = {
        {jpeg("x"), true},
        {png("x"), true},
        {"", false},
        {"<html>404</html>", false},
        {std::string("\xFF\xD8", 2), false},
        {std::string("\x89PNG\r\n", 6), false},
        {"GIF89a....", false},
        {jpeg(std::string(PokerFaces::MaxFaceBytes - 4, 'a')), true},
        {jpeg(std::string(PokerFaces::MaxFaceBytes - 3, 'a')), false}};
    for (const auto& [body, picture] : table)
        EXPECT_EQ(PokerFaces::isFacePicture(bytesOf(body)), picture)
            << body.substr(0, 16) << " size " << body.size();

    // Only the http and https schemes pass, in any letter case; other schemes and local paths are
    // refused.
    const std::vector<std::pair<std::string, bool>> addresses = {
        {"http://host/a.jpg", true},   {"HTTPS://host/a.jpg", true}, {"ftp://host/a.jpg", false},
        {"file:///etc/passwd", false}, {"/etc/passwd", false},       {"..\\Seat1.jpg", false}};
    for (const auto& [address, web] : addresses)
        EXPECT_EQ(PokerFaces::isWebAddress(address), web) << address;
}

TEST(PokerFacesTest, NoFaceHidesThePictureEmptiesTheFieldAndSendsNothing)
{
    FaceRig rig;
    // An older file for seat 2 stays on disk; hiding the face does not delete it.
    rig.folder.write("Seat2.jpg", jpeg("old two"));
    rig.setFace(2, "0");
    rig.setFace(3, "abcd");
    for (int seat : {2, 3})
        rig.faceAtSeat(seat).visible = true;
    // Clearing the stub's log leaves only the requests made by this pass.
    rig.pull.clear();
    rig.pass();
    EXPECT_TRUE(rig.pull.urls().empty());
    for (int seat : {2, 3}) {
        EXPECT_FALSE(rig.faceAtSeat(seat).visible) << seat;
        EXPECT_EQ(rig.record()[field::seatField(field::SeatFaces, seat)], "") << seat;
    }
    EXPECT_EQ(rig.folder.read("Seat2.jpg"), jpeg("old two"));
}

TEST(PokerFacesTest, SeatThreeIsAlwaysWrittenToItsOwnFileWhereverItIsDrawn)
{
    // The file is named after the seat, not the display position, so Seat3.jpg is written for
    // every own seat while the control that shows it moves.
    for (const std::string own : {"1", "3", "5", "9"}) {
        FaceRig rig(own);
        rig.setFace(3, faceAddress(3));
        rig.pull.clear();
        rig.pull.reply(jpeg("face of seat 3"));
        rig.pass();
        ASSERT_EQ(rig.pull.urls(), std::vector<std::string>{faceAddress(3)}) << own;
        EXPECT_EQ(rig.folder.read("Seat3.jpg"), jpeg("face of seat 3")) << own;
        const Control& face = rig.faceAtSeat(3);
        EXPECT_TRUE(face.visible) << own;
        // A shown face points at its file through a file: key holding the full path inside the rig
        // folder.
        EXPECT_EQ(face.picture, "file:" + (rig.folder / "Seat3.jpg").string()) << own;
        for (int p = 0; p < 9; ++p) {
            // No other seat has a face, so every other face control stays hidden.
            if (p == displayPositionOfSeat(3, std::stoi(own))) continue;
            EXPECT_FALSE(rig.form()[at(seatctl::Faces, p)].visible) << own << " position " << p;
        }
    }
}

TEST(PokerFacesTest, AFailedOrRefusedDownloadKeepsThePreviousFile)
{
    // What the server answers instead of a picture.
    const std::vector<std::string> replies = {"", "<html>Not found</html>",
                                              jpeg(std::string(PokerFaces::MaxFaceBytes, 'a'))};
    for (const std::string& reply : replies) {
        FaceRig rig;
        rig.folder.write("Seat4.jpg", png("previous face"));
        rig.setFace(4, faceAddress(4));
        rig.pull.clear();
        rig.pull.reply(reply);
        rig.pass();
        EXPECT_EQ(rig.pull.urls().size(), 1u);
        // The earlier file is kept, no .part file is left beside it, and the face still shows the
        // kept Seat4.jpg.
        EXPECT_EQ(rig.folder.read("Seat4.jpg"), png("previous face")) << reply.size();
        EXPECT_FALSE(std::filesystem::exists(rig.folder / "Seat4.jpg.part"));
        EXPECT_TRUE(rig.faceAtSeat(4).visible);
        EXPECT_EQ(rig.faceAtSeat(4).picture, "file:" + (rig.folder / "Seat4.jpg").string());
    }
}

TEST(PokerFacesTest, AFileThatIsNoPictureKeepsWhatTheFaceShowed)
{
    FaceRig rig;
    // Seat 6's file fails the picture check and the download fails too, so the control keeps its
    // earlier picture and stays visible.
    rig.folder.write("Seat6.jpg", "not a picture");
    rig.setFace(6, faceAddress(6));
    rig.faceAtSeat(6).picture = "file:/somewhere/earlier.jpg";
    rig.pull.reply(""); // the download fails
    rig.pass();
    EXPECT_TRUE(rig.faceAtSeat(6).visible);
    EXPECT_EQ(rig.faceAtSeat(6).picture, "file:/somewhere/earlier.jpg");
}

TEST(PokerFacesTest, EachSeatIsHandledOnItsOwnInSeatOrder)
{
    FaceRig rig("1");
    rig.setFace(1, faceAddress(1));
    rig.setFace(5, faceAddress(5));
    rig.setFace(9, faceAddress(9));
    rig.pull.clear();
    // Replies are handed out in request order, so seat 1 gets the PNG, seat 5 the failure and seat
    // 9 the JPEG.
    rig.pull.reply(png("one"));
    rig.pull.reply("");
    rig.pull.reply(jpeg("nine"));
    rig.pass();
    EXPECT_EQ(rig.pull.urls(), (std::vector<std::string>{faceAddress(1), faceAddress(5), faceAddress(9)}));
    EXPECT_EQ(rig.folder.read("Seat1.jpg"), png("one"));
    // Seat 5's failure writes no file and leaves its face visible with no picture, while seats 1
    // and 9 still complete.
    EXPECT_FALSE(std::filesystem::exists(rig.folder / "Seat5.jpg"));
    EXPECT_EQ(rig.folder.read("Seat9.jpg"), jpeg("nine"));
    EXPECT_TRUE(rig.faceAtSeat(1).visible);
    EXPECT_TRUE(rig.faceAtSeat(5).visible);
    EXPECT_TRUE(rig.faceAtSeat(5).picture.empty());
    EXPECT_EQ(rig.faceAtSeat(9).picture, "file:" + (rig.folder / "Seat9.jpg").string());
}

TEST(PokerFacesTest, TheAddressIsFetchedNeverUsedAsAPath)
{
    FaceRig rig;
    rig.folder.write("Seat7.jpg", jpeg("seven"));
    // None of these is a web address, so nothing is fetched and seat 2's face stays visible with
    // no picture. The last two would name Seat7.jpg if read as a path, and that file stays
    // unchanged.
    for (const std::string address : {"file:///etc/passwd", "\\Seat7.jpg", "../../Seat7.jpg"}) {
        rig.setFace(2, address);
        rig.pass();
        EXPECT_TRUE(rig.pull.urls().empty()) << address;
        EXPECT_TRUE(rig.faceAtSeat(2).visible) << address;
        EXPECT_TRUE(rig.faceAtSeat(2).picture.empty()) << address;
    }
    EXPECT_FALSE(std::filesystem::exists(rig.folder / "Seat2.jpg"));
    EXPECT_EQ(rig.folder.read("Seat7.jpg"), jpeg("seven"));
}

TEST(PokerFacesTest, WithoutASeatThePassDoesNothing)
{
    // An empty own seat stops the pass before anything else: nothing is fetched, and even the 0 in
    // seat 3's field is left as it is.
    FaceRig rig("");
    rig.setFace(2, faceAddress(2));
    rig.setFace(3, "0");
    rig.pull.clear();
    rig.pass();
    EXPECT_TRUE(rig.pull.urls().empty());
    EXPECT_EQ(rig.record()[field::seatField(field::SeatFaces, 3)], "0");
}

TEST(PokerFacesTest, TheFaceTimerAndTheTickRunThePassEveryThirtySeconds)
{
    FaceRig rig;
    rig.setFace(8, faceAddress(8));
    RecordReply reply;
    reply.set(field::OwnSeat, "5");
    // Every pull the ticks make gets this fallback reply, so each reloaded record still seats the
    // player at 5 and gives seat 8 its face address.
    reply.set(field::PullInterval, "1");
    reply.set(field::HandCommand, "0");
    reply.set(field::TurnFlag, "0");
    for (int f : {field::ChipRefresh, field::Logout, field::ResendRequest})
        reply.set(f, "0");
    for (int k = 1; k <= 9; ++k)
        reply.set(field::SeatFaces + k - 1, k == 8 ? faceAddress(8) : "0");
    rig.pull.setFallback(reply.text());
    // Logs in on the fallback reply so the timers run on a seated table; the pull interval on the
    // state is set to 1 afterwards.
    rig.window.DataLogIN();
    rig.state().PullInterval = 1;
    // Counts only requests for seat 8's face, because the ticks also pull the record.
    auto faceRequests = [&] {
        int count = 0;
        for (const auto& url : rig.pull.urls())
            count += url == faceAddress(8);
        return count;
    };
    // Each second is one Timer6 tick followed by one Timer3 tick. After 29 of them FaceCounter
    // stands at 29 and no face has been requested.
    for (int second = 0; second < 29; ++second) {
        rig.window.timers().Timer6.tick();
        rig.window.timers().Timer3.tick();
    }
    EXPECT_EQ(faceRequests(), 0); // the counter has not passed 29 at a working tick yet
    EXPECT_EQ(rig.state().FaceCounter, 29);
    // The 30th pair runs the face pass once, requesting seat 8's address, and sets FaceCounter
    // back to 0.
    rig.window.timers().Timer6.tick();
    rig.window.timers().Timer3.tick();
    EXPECT_EQ(faceRequests(), 1);
    EXPECT_EQ(rig.state().FaceCounter, 0);
}

} // namespace
} // namespace vantor
