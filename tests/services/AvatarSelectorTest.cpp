/*
 * Drives AvatarSelector through its window model, with a fake for every outside party.
 * RecordingProgram answers what the selector asks of the program and records each picture it
 * shows, ScriptedPictures converts files, and the transfer and chooser fakes record URLs, uploads
 * and dialog requests. The fixture writes two small pictures into avatars/ and makes the login
 * reply the transfer's fallback, so any send that gets that far uploads with the user, password
 * and port from that reply. The tests cover opening, choosing and saving slots, sending a slot's
 * picture to the room, and the message each refusal leaves in the sent label.
 */
#include "services/AvatarSelector.h"
#include "ServiceFakes.h"
#include "services/AvatarPromotion.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace vantor {
namespace {

// The public fields set what each override returns. showOwnAvatar appends to shown, so a test can
// tell whether a sent avatar was shown, and with which picture.
class RecordingProgram final : public AvatarHandOver
{
public:
    // Uploads from this id are named 654321.jpg, so only "654321" of it reaches the upload name; a
    // shorter id is kept whole further down.
    std::string id = "654321ABCDEFGHIJ";
    std::string loginUrl = "http://127.0.0.1:18080/QFX003-00113/secure/AvatarLogin.asp?UbrowserID=654321";
    // Empty by default, so the selector is placed against the lobby; set it to place the selector
    // against a shown table window.
    std::optional<Twips> table;
    Twips lobby{1000, 200, 15465, 10865};
    // What the selected-picture control shows until a send succeeds.
    std::string picture = "silhouette";
    std::vector<std::string> shown;

    std::string playerId() const override { return id; }
    std::string roomIp() const override { return "127.0.0.1:18080"; }
    std::string uploadLoginUrl() const override { return loginUrl; }
    std::optional<Twips> visibleTableWindow() const override { return table; }
    Twips lobbyPlace() const override { return lobby; }
    std::string lobbyPicture() const override { return picture; }
    void showOwnAvatar(const std::string& shownPicture) override { shown.push_back(shownPicture); }
};

// A converter that answers per file: what it was told for a file, else what the plain JPEG rule
// says.
class ScriptedPictures final : public PictureConverter
{
public:
    std::map<std::filesystem::path, AvatarPicture> answers;
    std::vector<std::size_t> limits;

    // Records every size limit it is given. It then answers from answers for a known file and
    // otherwise defers to PlainJpegPictures with the same limit.
    AvatarPicture toAvatar(const std::filesystem::path& file, std::size_t maxBytes) override
    {
        limits.push_back(maxBytes);
        const auto found = answers.find(file);
        return found != answers.end() ? found->second : PlainJpegPictures().toAvatar(file, maxBytes);
    }
};

const std::string AcePicture = "\xff\xd8\xff ace picture \xff\xd9";
const std::string KingPicture = "\xff\xd8\xff king picture \xff\xd9";
// Three CR LF lines: user, password and port, which the upload later uses as "uploader", "secret"
// and 2121.
const std::string RoomLogin = "uploader\r\nsecret\r\n2121\r\n";

class AvatarSelectorTest : public ::testing::Test
{
protected:
    AvatarSelectorTest()
    {
        folder.write("avatars/ace.jpg", AcePicture);
        folder.write("avatars/king.jpg", KingPicture);
        // Any request that a test does not script gets this login reply.
        transfer.fallback = RoomLogin;
    }
    // Full path of a file in the lower-case avatars folder, the form the slot file stores.
    std::string avatar(const std::string& name) const { return (folder.path() / "avatars" / name).string(); }
    WindowModel& form() { return selector.model(); }
    const Control& sentLabel() { return form()[AvatarSelector::SentLabel]; }

    test::TempFolder folder;
    ProgramFolder program{folder.path()};
    test::RecordingTransfer transfer;
    test::ScriptedChooser chooser;
    ScriptedPictures pictures;
    RecordingProgram handOver;
    // Declared last because members are built in declaration order, and the selector takes all the
    // fakes above it.
    AvatarSelector selector{program, transfer, chooser, pictures, handOver};
};

TEST_F(AvatarSelectorTest, OpeningLoadsTheSlotsAndPlacesItAgainstTheShownWindow)
{
    folder.write("PokerFaces.txt", avatar("ace.jpg") + ";\r\n;\r\n" + avatar("gone.jpg") + ";\r\n");
    // The selector's right edge lines up with the table window's right edge, so left = 300 + 19410
    // - width, and it sits 360 below the window's top.
    handOver.table = Twips{300, 100, 19410, 11000};
    selector.open();
    EXPECT_TRUE(form().visible);
    EXPECT_TRUE(form().topmost);
    EXPECT_EQ(form().caption, "Avatar Image Selector");
    EXPECT_EQ(form().place.left, 300 + 19410 - form().place.width);
    EXPECT_EQ(form().place.top, 100 + 360);
    // A loaded path fills the slot's path box, and the same path with a "file:" prefix fills its
    // picture control.
    EXPECT_EQ(form()[AvatarSelector::slotPath(0)].text, avatar("ace.jpg"));
    EXPECT_EQ(form()[AvatarSelector::slotPicture(0)].picture, "file:" + avatar("ace.jpg"));
    EXPECT_EQ(form()[AvatarSelector::slotPath(1)].text, "");
    // A missing picture keeps its path and shows nothing; lines that are missing are empty slots.
    EXPECT_EQ(form()[AvatarSelector::slotPath(2)].text, avatar("gone.jpg"));
    EXPECT_EQ(form()[AvatarSelector::slotPicture(2)].picture, "");
    for (int slot = 3; slot < 6; ++slot)
        EXPECT_EQ(form()[AvatarSelector::slotPath(slot)].text, "");
    // Before any send, the selected picture is the program's lobby picture.
    EXPECT_EQ(form()[AvatarSelector::SelectedPicture].picture, "silhouette");
    EXPECT_FALSE(sentLabel().visible);

    // Without a shown table window the lobby place is used instead, giving left = 1000 + 15465 -
    // width and top = 200 + 360.
    handOver.table.reset();
    selector.open();
    EXPECT_EQ(form().place.left, 1000 + 15465 - form().place.width);
    EXPECT_EQ(form().place.top, 200 + 360);
}

TEST_F(AvatarSelectorTest, ChoosingAPictureOpensTheAvatarsFolderFillsTheSlotAndSavingWritesSixLines)
{
    // The bundled folder is "Avatars": found whatever its letter case.
    std::filesystem::rename(folder.path() / "avatars", folder.path() / "Avatars");
    selector.open();
    // Two choices are scripted; the empty second one plays the cancelled dialog further down.
    chooser.choices = {(folder.path() / "Avatars" / "king.jpg").string(), ""};
    selector.click(AvatarSelector::slotPicture(4));
    ASSERT_EQ(chooser.folders.size(), 1u);
    // The dialog opens in the bundled folder under the folder's real-case name and offers these
    // picture types.
    EXPECT_EQ(chooser.folders[0], folder.path() / "Avatars");
    EXPECT_EQ(chooser.filters[0], "Pictures (*.jpg *.jpeg *.png *.bmp *.gif)");
    const std::string king = (folder.path() / "Avatars" / "king.jpg").string();
    EXPECT_EQ(form()[AvatarSelector::slotPath(4)].text, king);
    EXPECT_EQ(form()[AvatarSelector::slotPicture(4)].picture, "file:" + king);
    // Choosing a picture for a slot also makes that slot the selected one.
    EXPECT_EQ(selector.selectedSlot(), 4);
    EXPECT_EQ(selector.selectedPath(), king);
    // A cancelled dialog changes nothing (the large button chooses for slot 0).
    selector.click(AvatarSelector::LargeButton);
    ASSERT_EQ(chooser.folders.size(), 2u);
    EXPECT_EQ(form()[AvatarSelector::slotPath(0)].text, "");
    EXPECT_EQ(selector.selectedSlot(), 4);

    selector.click(AvatarSelector::SaveButton);
    EXPECT_FALSE(form().visible);
    // Save hides the window and writes all six slots, with the chosen path on the fifth line for
    // slot 4.
    EXPECT_EQ(folder.read("PokerFaces.txt"), ";\r\n;\r\n;\r\n;\r\n" + king + ";\r\n;\r\n");
}

TEST_F(AvatarSelectorTest, ClosingTheWindowAlsoSavesTheSlots)
{
    folder.write("PokerFaces.txt", avatar("ace.jpg") + ";\r\n");
    selector.open();
    // closeRequested answers true, letting the window close, and saves first, so the one-line file
    // comes back padded to six lines.
    EXPECT_TRUE(selector.closeRequested());
    EXPECT_EQ(folder.read("PokerFaces.txt"), avatar("ace.jpg") + ";\r\n;\r\n;\r\n;\r\n;\r\n;\r\n");
}

TEST_F(AvatarSelectorTest, ASentAvatarGoesWithTheLoginTheRoomGaveAndIsShownEverywhere)
{
    folder.write("PokerFaces.txt", ";\r\n" + avatar("ace.jpg") + ";\r\n");
    selector.open();
    // Sending slot 1 asks the room for a login at the URL the program gives, checks the picture
    // against a 256 KiB limit, and then uploads it.
    selector.click(AvatarSelector::sendButton(1));
    EXPECT_EQ(transfer.urls, std::vector<std::string>{handOver.loginUrl});
    ASSERT_EQ(pictures.limits, std::vector<std::size_t>{256 * 1024});
    ASSERT_EQ(transfer.uploads.size(), 1u);
    const auto& upload = transfer.uploads[0];
    // The host is the room's host without its web port; the port, user and password all come from
    // the login reply.
    EXPECT_EQ(upload.target.host, "127.0.0.1");
    EXPECT_EQ(upload.target.port, 2121);
    EXPECT_EQ(upload.target.user, "uploader");
    EXPECT_EQ(upload.target.password, "secret");
    EXPECT_EQ(upload.target.remoteName, "654321.jpg");
    EXPECT_EQ(upload.bytes, AcePicture);
    // A copy of the sent bytes is also kept in the program folder under the upload name.
    EXPECT_EQ(folder.read("654321.jpg"), AcePicture);
    EXPECT_TRUE(sentLabel().visible);
    EXPECT_EQ(sentLabel().text, "Avatar Sent to Table");
    EXPECT_TRUE(form()[AvatarSelector::sendButton(1)].enabled);
    EXPECT_EQ(form()[AvatarSelector::SelectedPicture].picture, "file:" + avatar("ace.jpg"));
    // Success shows the picture both in the selector and in the program, and records its path as
    // the home avatar.
    EXPECT_EQ(handOver.shown, std::vector<std::string>{"file:" + avatar("ace.jpg")});
    EXPECT_EQ(folder.read("HomeAvatar.txt"), avatar("ace.jpg") + "\r\n");
}

TEST_F(AvatarSelectorTest, TheRoomIsAskedForItsLoginBeforeEachUpload)
{
    folder.write("PokerFaces.txt", avatar("ace.jpg") + ";\r\n" + avatar("king.jpg") + ";\r\n");
    // Each send gets a fresh reply. The second upload uses the second reply's password, so the
    // login is not reused between sends.
    transfer.replies = {RoomLogin, "uploader\r\nchanged by the host\r\n2121\r\n"};
    selector.open();
    selector.click(AvatarSelector::sendButton(0));
    selector.click(AvatarSelector::sendButton(1));
    ASSERT_EQ(transfer.uploads.size(), 2u);
    EXPECT_EQ(transfer.uploads[0].target.password, "secret");
    EXPECT_EQ(transfer.uploads[1].target.password, "changed by the host");
    EXPECT_EQ(transfer.uploads[1].bytes, KingPicture);
}

TEST_F(AvatarSelectorTest, AConvertedPictureIsWhatGoesToTheRoom)
{
    // The file's content does not matter; what gets uploaded is the scripted converter's answer.
    folder.write("avatars/photo.png", "a large photo");
    AvatarPicture converted;
    converted.verdict = PictureVerdict::Ready;
    converted.jpeg = {0xFF, 0xD8, 0xFF, 'j', 0xFF, 0xD9};
    converted.converted = true;
    pictures.answers[avatar("photo.png")] = converted;
    folder.write("PokerFaces.txt", avatar("photo.png") + ";\r\n");
    selector.open();
    selector.click(AvatarSelector::sendButton(0));
    ASSERT_EQ(transfer.uploads.size(), 1u);
    EXPECT_EQ(transfer.uploads[0].bytes, std::string("\xff\xd8\xff"
                                                     "j\xff\xd9"));
    // The upload name keeps .jpg even though the chosen file is not a .jpg.
    EXPECT_EQ(transfer.uploads[0].target.remoteName, "654321.jpg");
    EXPECT_EQ(sentLabel().text, "Avatar Sent to Table");
    // The home avatar records the chosen file's path, not the converted bytes.
    EXPECT_EQ(folder.read("HomeAvatar.txt"), avatar("photo.png") + "\r\n");
}

TEST_F(AvatarSelectorTest, AShortPlayerIdGivesAShorterUploadName)
{
    handOver.id = "4321";
    folder.write("PokerFaces.txt", avatar("ace.jpg") + ";\r\n");
    selector.open();
    selector.click(AvatarSelector::sendButton(0));
    ASSERT_EQ(transfer.uploads.size(), 1u);
    EXPECT_EQ(transfer.uploads[0].target.remoteName, "4321.jpg");
    // The local copy takes the shorter name as well.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "4321.jpg"));
}

// One refusal case: the file to send, the room's login answer, the upload's outcome, and the label
// text and upload attempt that the case expects.
struct Refused
{
    std::string what;
    std::string file; // written into avatars/ before the send, empty: none
    HttpResult login; // the room's answer to the login request
    // What the transfer fake reports for the upload, if one is attempted.
    bool ftpTakes;
    const char* text;
    bool uploadTried;
};

TEST_F(AvatarSelectorTest, EveryRefusalSaysWhyAndChangesNothingElse)
{
    const HttpResult given{200, RoomLogin};
    // Only the last row reaches an upload; every earlier row is stopped by the picture check or by
    // the login answer. The too-large row carries 300 KiB of body, past the 256 KiB limit. An
    // empty body and a one-line body both count as no login.
    const Refused rows[] = {
        {"a text file named .jpg", "just some text", given, true, AvatarSelector::NotAPictureText, false},
        {"a JPEG past the room's limit that cannot be redrawn",
         "\xff\xd8\xff" + std::string(300 * 1024, 'x') + "\xff\xd9", given, true,
         AvatarSelector::TooLargeText, false},
        {"a missing file", "", given, true, AvatarSelector::UnreadableText, false},
        {"a room that cannot be reached",
         AcePicture,
         {0, ""},
         true,
         AvatarSelector::RoomUnreachableText,
         false},
        {"a room without uploads",
         AcePicture,
         {404, "This room takes no avatar pictures.\n"},
         true,
         AvatarSelector::NoUploadsText,
         false},
        {"no login for this player", AcePicture, {200, ""}, true, AvatarSelector::NoLoginText, false},
        {"a login that is no login",
         AcePicture,
         {200, "FTPuser\r\n"},
         true,
         AvatarSelector::NoLoginText,
         false},
        {"an upload the room did not take", AcePicture, given, false, AvatarSelector::NotTakenText, true},
    };
    for (const auto& row : rows) {
        // Each row starts from the same state: the chosen file removed or rewritten, the slot file
        // pointing at it, a known home avatar, and the transfer's records cleared.
        std::filesystem::remove(folder.path() / "avatars" / "chosen.jpg");
        if (!row.file.empty()) folder.write("avatars/chosen.jpg", row.file);
        folder.write("PokerFaces.txt", avatar("chosen.jpg") + ";\r\n");
        folder.write("HomeAvatar.txt", "/old/face.jpg\r\n");
        transfer.uploads.clear();
        // This is the one login answer this row's send will get.
        transfer.results = {row.login};
        transfer.ftpResult = row.ftpTakes;
        handOver.shown.clear();
        selector.open();
        selector.click(AvatarSelector::sendButton(0));
        EXPECT_EQ(transfer.uploads.size(), row.uploadTried ? 1u : 0u) << row.what;
        EXPECT_TRUE(sentLabel().visible) << row.what;
        EXPECT_EQ(sentLabel().text, row.text) << row.what;
        // Every refusal text starts with the same prefix, whatever the cause.
        EXPECT_EQ(sentLabel().text.rfind("Avatar NOT Sent: ", 0), 0u) << row.what;
        EXPECT_TRUE(form()[AvatarSelector::sendButton(0)].enabled) << row.what;
        // A refusal leaves the program's picture, the selected picture and the home file as they
        // were.
        EXPECT_TRUE(handOver.shown.empty()) << row.what;
        EXPECT_EQ(form()[AvatarSelector::SelectedPicture].picture, "silhouette") << row.what;
        EXPECT_EQ(folder.read("HomeAvatar.txt"), "/old/face.jpg\r\n") << row.what;
    }
}

TEST_F(AvatarSelectorTest, AnEmptySlotSaysHowToChooseAPicture)
{
    selector.open();
    // An empty slot is refused before the room is asked for anything.
    selector.click(AvatarSelector::sendButton(3));
    EXPECT_TRUE(transfer.uploads.empty());
    EXPECT_TRUE(transfer.urls.empty());
    EXPECT_TRUE(sentLabel().visible);
    EXPECT_EQ(sentLabel().text, AvatarSelector::EmptySlotText);
}

TEST_F(AvatarSelectorTest, ChoosingAgainHidesTheSentLabel)
{
    folder.write("PokerFaces.txt", avatar("ace.jpg") + ";\r\n");
    selector.open();
    selector.click(AvatarSelector::sendButton(0));
    ASSERT_TRUE(sentLabel().visible);
    chooser.choices = {avatar("king.jpg")};
    selector.click(AvatarSelector::slotPicture(2));
    EXPECT_FALSE(sentLabel().visible);
}

TEST(PlainJpegPictures, TakesAJpegThatFitsAsItIsAndNothingElse)
{
    test::TempFolder folder;
    // With a 64-byte limit, the last row's 100-byte body is too large, and a picture cut off
    // before its end is not a picture at all.
    const std::pair<std::string, PictureVerdict> rows[] = {
        {AcePicture, PictureVerdict::Ready},
        {"plain text", PictureVerdict::NotAPicture},
        {"\x89PNG\r\n\x1a\n....", PictureVerdict::NotAPicture},
        {"\xff\xd8\xff cut off", PictureVerdict::NotAPicture},
        {"\xff\xd8\xff" + std::string(100, 'x') + "\xff\xd9", PictureVerdict::TooLarge},
    };
    PlainJpegPictures plain;
    for (const auto& [bytes, verdict] : rows) {
        folder.write("p.jpg", bytes);
        const auto picture = plain.toAvatar(folder.path() / "p.jpg", 64);
        EXPECT_EQ(picture.verdict, verdict) << bytes.substr(0, 12);
        if (verdict == PictureVerdict::Ready) {
            EXPECT_EQ(std::string(picture.jpeg.begin(), picture.jpeg.end()), bytes);
        }
        // The plain rule never converts, so converted stays false even for a Ready picture.
        EXPECT_FALSE(picture.converted);
    }
    EXPECT_EQ(plain.toAvatar(folder.path() / "missing.jpg", 64).verdict, PictureVerdict::Unreadable);
}

TEST(AvatarPromotion, ItsPictureOpensTheSelectorAndHidesThePromotion)
{
    AvatarPromotion promotion;
    int opened = 0;
    promotion.onPicture = [&] { ++opened; };
    // The promotion opens at the lobby's top, 300 right of its left edge: left 1000 + 300 = 1300,
    // top 200.
    promotion.open({1000, 200, 15465, 10865});
    EXPECT_TRUE(promotion.model().visible);
    EXPECT_EQ(promotion.model().caption, "Free Avatars in a Vantor Poker Room");
    EXPECT_EQ(promotion.model().place.left, 1300);
    EXPECT_EQ(promotion.model().place.top, 200);
    // Clicking its picture hides the promotion and calls onPicture exactly once.
    promotion.click(AvatarPromotion::Picture);
    EXPECT_FALSE(promotion.model().visible);
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace vantor
