#include "services/AvatarSelector.h"
#include "ServiceFakes.h"
#include "services/AvatarPromotion.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

class RecordingProgram final : public AvatarHandOver
{
public:
    std::string id = "654321ABCDEFGHIJ";
    std::optional<Twips> table;
    Twips lobby{1000, 200, 15465, 10865};
    std::string picture = "silhouette";
    std::vector<std::string> shown;

    std::string playerId() const override { return id; }
    std::string roomIp() const override { return "127.0.0.1:18080"; }
    std::optional<Twips> visibleTableWindow() const override { return table; }
    Twips lobbyPlace() const override { return lobby; }
    std::string lobbyPicture() const override { return picture; }
    void showOwnAvatar(const std::string& shownPicture) override { shown.push_back(shownPicture); }
};

class AvatarSelectorTest : public ::testing::Test
{
protected:
    AvatarSelectorTest()
    {
        folder.write("avatars/ace.jpg", "\xff\xd8\xff ace picture");
        folder.write("avatars/king.jpg", "\xff\xd8\xff king picture");
        ftp.port = 2121;
        ftp.user = "uploader";
        ftp.password = "secret";
    }
    std::string avatar(const std::string& name) const { return (folder.path() / "avatars" / name).string(); }
    WindowModel& form() { return selector.model(); }

    test::TempFolder folder;
    ProgramFolder program{folder.path()};
    test::RecordingTransfer transfer;
    FtpLogin ftp;
    test::ScriptedChooser chooser;
    RecordingProgram handOver;
    AvatarSelector selector{program, transfer, ftp, chooser, handOver};
};

TEST_F(AvatarSelectorTest, OpeningLoadsTheSlotsAndPlacesItAgainstTheShownWindow)
{
    folder.write("PokerFaces.txt", avatar("ace.jpg") + ";\r\n;\r\n" + avatar("gone.jpg") + ";\r\n");
    handOver.table = Twips{300, 100, 19410, 11000};
    selector.open();
    EXPECT_TRUE(form().visible);
    EXPECT_TRUE(form().topmost);
    EXPECT_EQ(form().caption, "Avatar Image Selector");
    EXPECT_EQ(form().place.left, 300 + 19410 - form().place.width);
    EXPECT_EQ(form().place.top, 100 + 360);
    EXPECT_EQ(form()[AvatarSelector::slotPath(0)].text, avatar("ace.jpg"));
    EXPECT_EQ(form()[AvatarSelector::slotPicture(0)].picture, "file:" + avatar("ace.jpg"));
    EXPECT_EQ(form()[AvatarSelector::slotPath(1)].text, "");
    // A missing picture keeps its path and shows nothing; lines that are missing are empty slots.
    EXPECT_EQ(form()[AvatarSelector::slotPath(2)].text, avatar("gone.jpg"));
    EXPECT_EQ(form()[AvatarSelector::slotPicture(2)].picture, "");
    for (int slot = 3; slot < 6; ++slot)
        EXPECT_EQ(form()[AvatarSelector::slotPath(slot)].text, "");
    EXPECT_EQ(form()[AvatarSelector::SelectedPicture].picture, "silhouette");
    EXPECT_FALSE(form()[AvatarSelector::SentLabel].visible);

    handOver.table.reset();
    selector.open();
    EXPECT_EQ(form().place.left, 1000 + 15465 - form().place.width);
    EXPECT_EQ(form().place.top, 200 + 360);
}

TEST_F(AvatarSelectorTest, ChoosingAPictureFillsTheSlotAndSavingWritesSixLines)
{
    selector.open();
    chooser.choices = {avatar("king.jpg"), ""};
    selector.click(AvatarSelector::slotPicture(4));
    ASSERT_EQ(chooser.folders.size(), 1u);
    EXPECT_EQ(chooser.folders[0], folder.path() / "avatars");
    EXPECT_EQ(chooser.filters[0], "JPG (*.jpg)");
    EXPECT_EQ(form()[AvatarSelector::slotPath(4)].text, avatar("king.jpg"));
    EXPECT_EQ(form()[AvatarSelector::slotPicture(4)].picture, "file:" + avatar("king.jpg"));
    EXPECT_EQ(selector.selectedSlot(), 4);
    EXPECT_EQ(selector.selectedPath(), avatar("king.jpg"));
    // A cancelled dialog changes nothing (the large button chooses for slot 0).
    selector.click(AvatarSelector::LargeButton);
    EXPECT_EQ(form()[AvatarSelector::slotPath(0)].text, "");
    EXPECT_EQ(selector.selectedSlot(), 4);

    selector.click(AvatarSelector::SaveButton);
    EXPECT_FALSE(form().visible);
    EXPECT_EQ(folder.read("PokerFaces.txt"), ";\r\n;\r\n;\r\n;\r\n" + avatar("king.jpg") + ";\r\n;\r\n");
}

TEST_F(AvatarSelectorTest, ClosingTheWindowAlsoSavesTheSlots)
{
    folder.write("PokerFaces.txt", avatar("ace.jpg") + ";\r\n");
    selector.open();
    EXPECT_TRUE(selector.closeRequested());
    EXPECT_EQ(folder.read("PokerFaces.txt"), avatar("ace.jpg") + ";\r\n;\r\n;\r\n;\r\n;\r\n;\r\n");
}

TEST_F(AvatarSelectorTest, ASentAvatarIsUploadedUnderThePlayersNumberAndShownEverywhere)
{
    folder.write("PokerFaces.txt", ";\r\n" + avatar("ace.jpg") + ";\r\n");
    selector.open();
    selector.click(AvatarSelector::sendButton(1));
    ASSERT_EQ(transfer.uploads.size(), 1u);
    const auto& upload = transfer.uploads[0];
    EXPECT_EQ(upload.target.host, "127.0.0.1");
    EXPECT_EQ(upload.target.port, 2121);
    EXPECT_EQ(upload.target.user, "uploader");
    EXPECT_EQ(upload.target.password, "secret");
    EXPECT_EQ(upload.target.remoteName, "654321.jpg");
    EXPECT_EQ(upload.bytes, "\xff\xd8\xff ace picture");
    EXPECT_EQ(folder.read("654321.jpg"), "\xff\xd8\xff ace picture");
    EXPECT_TRUE(form()[AvatarSelector::SentLabel].visible);
    EXPECT_EQ(form()[AvatarSelector::SentLabel].text, "Avatar Sent to Table");
    EXPECT_TRUE(form()[AvatarSelector::sendButton(1)].enabled);
    EXPECT_EQ(form()[AvatarSelector::SelectedPicture].picture, "file:" + avatar("ace.jpg"));
    EXPECT_EQ(handOver.shown, std::vector<std::string>{"file:" + avatar("ace.jpg")});
    EXPECT_EQ(folder.read("HomeAvatar.txt"), avatar("ace.jpg") + "\r\n");
}

TEST_F(AvatarSelectorTest, AShortPlayerIdGivesAShorterUploadName)
{
    handOver.id = "4321";
    folder.write("PokerFaces.txt", avatar("ace.jpg") + ";\r\n");
    selector.open();
    selector.click(AvatarSelector::sendButton(0));
    ASSERT_EQ(transfer.uploads.size(), 1u);
    EXPECT_EQ(transfer.uploads[0].target.remoteName, "4321.jpg");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "4321.jpg"));
}

TEST_F(AvatarSelectorTest, AFailedUploadSaysSoAndChangesNothingElse)
{
    folder.write("PokerFaces.txt", avatar("ace.jpg") + ";\r\n");
    folder.write("HomeAvatar.txt", "/old/face.jpg\r\n");
    transfer.ftpResult = false;
    selector.open();
    selector.click(AvatarSelector::sendButton(0));
    EXPECT_EQ(transfer.uploads.size(), 1u);
    EXPECT_TRUE(form()[AvatarSelector::SentLabel].visible);
    EXPECT_EQ(form()[AvatarSelector::SentLabel].text, "Avatar NOT Sent - Try Again");
    EXPECT_TRUE(form()[AvatarSelector::sendButton(0)].enabled);
    EXPECT_TRUE(handOver.shown.empty());
    EXPECT_EQ(form()[AvatarSelector::SelectedPicture].picture, "silhouette");
    EXPECT_EQ(folder.read("HomeAvatar.txt"), "/old/face.jpg\r\n");
}

TEST_F(AvatarSelectorTest, APictureThatCannotBeCopiedIsNotUploaded)
{
    folder.write("PokerFaces.txt", avatar("gone.jpg") + ";\r\n");
    selector.open();
    selector.click(AvatarSelector::sendButton(0));
    EXPECT_TRUE(transfer.uploads.empty());
    EXPECT_EQ(form()[AvatarSelector::SentLabel].text, "Avatar NOT Sent - Try Again");
}

TEST_F(AvatarSelectorTest, AnEmptySlotSendsNothing)
{
    selector.open();
    selector.click(AvatarSelector::sendButton(3));
    EXPECT_TRUE(transfer.uploads.empty());
    EXPECT_FALSE(form()[AvatarSelector::SentLabel].visible);
}

TEST_F(AvatarSelectorTest, ChoosingAgainHidesTheSentLabel)
{
    folder.write("PokerFaces.txt", avatar("ace.jpg") + ";\r\n");
    selector.open();
    selector.click(AvatarSelector::sendButton(0));
    ASSERT_TRUE(form()[AvatarSelector::SentLabel].visible);
    chooser.choices = {avatar("king.jpg")};
    selector.click(AvatarSelector::slotPicture(2));
    EXPECT_FALSE(form()[AvatarSelector::SentLabel].visible);
}

TEST(AvatarPromotion, ItsPictureOpensTheSelectorAndHidesThePromotion)
{
    AvatarPromotion promotion;
    int opened = 0;
    promotion.onPicture = [&] { ++opened; };
    promotion.open({1000, 200, 15465, 10865});
    EXPECT_TRUE(promotion.model().visible);
    EXPECT_EQ(promotion.model().caption, "Free Avatars in a Vantor Poker Room");
    EXPECT_EQ(promotion.model().place.left, 1300);
    EXPECT_EQ(promotion.model().place.top, 200);
    promotion.click(AvatarPromotion::Picture);
    EXPECT_FALSE(promotion.model().visible);
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace vantor
