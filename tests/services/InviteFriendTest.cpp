/*
 * Drives InviteFriend, which adds an invitation panel and a result panel to a table's WindowModel
 * and sends the filled-in invitation to the maker's service through a transfer fake. A send builds
 * a percent-encoded query from the friend's address, the table code, both names and the maker's
 * access id. The reply body is shown in the result panel and error replies are turned into wording
 * for the player, while input the service would refuse never leaves. SendAnother, Done and the
 * close labels reset the panels, and the player's own name survives every reset.
 */
#include "services/InviteFriend.h"
#include "ServiceFakes.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

class InviteFriendTest : public ::testing::Test
{
protected:
    // The controls must exist before a test indexes the form, so they are added in the
    // constructor.
    InviteFriendTest() { InviteFriend::addControls(form); }

    void fill(const std::string& email, const std::string& own, const std::string& friendName)
    {
        form[InviteFriend::FriendEmail].text = email;
        form[InviteFriend::OwnName].text = own;
        form[InviteFriend::FriendName].text = friendName;
    }

    WindowModel form{"Form1", "table", {0, 0, 19410, 11000}};
    test::RecordingTransfer transfer;
    MakerLink maker{"http://maker.example", "id-of-this-maker", "league@pellion.example"};
    // Only the part after the slash in this address reaches the query, as admin_tablecode.
    InviteFriend invite{form, transfer, maker, [] { return std::string("127.0.0.1:18080/QFX003-00113"); }};
};

TEST_F(InviteFriendTest, TheInvitationGoesToTheMakerAndItsReplyIsShown)
{
    EXPECT_FALSE(form[InviteFriend::Panel].visible);
    invite.show();
    EXPECT_TRUE(invite.visible());
    fill("friend@example.com", "Ann O'Neil", "Ben");
    transfer.fallback = "Thank you! Your invitation to friend@example.com is on its way.";
    // click returns true for a control it handles.
    EXPECT_TRUE(invite.click(InviteFriend::SendButton));
    ASSERT_EQ(transfer.urls.size(), 1u);
    // Values are percent-encoded, '@' as %40, a blank as %20 and the apostrophe as %27, so a name
    // cannot break up the query.
    EXPECT_EQ(transfer.urls[0],
              "http://maker.example/Inviteafriend/WebSend4D.asp?admin_emailto=friend%40example.com"
              "&admin_tablecode=QFX003-00113&admin_name=Ann%20O%27Neil&sendto_name=Ben"
              "&admin_accessid=id-of-this-maker");
    EXPECT_TRUE(form[InviteFriend::ResultPanel].visible);
    EXPECT_EQ(form[InviteFriend::ResultLabel].text,
              "Thank you! Your invitation to friend@example.com is on its way.");
    // Sending disables the send button until the panels are reset.
    EXPECT_FALSE(form[InviteFriend::SendButton].enabled);
    // A second press while the result shows sends nothing.
    invite.click(InviteFriend::SendButton);
    EXPECT_EQ(transfer.urls.size(), 1u);
}

TEST_F(InviteFriendTest, NoReplyIsAMailServerError)
{
    // With no scripted reply and no fallback, the empty answer is shown as a mail server error and
    // still locks the send button.
    invite.show();
    fill("friend@example.com", "Ann", "Ben");
    invite.click(InviteFriend::SendButton);
    EXPECT_EQ(form[InviteFriend::ResultLabel].text, "Mail Server Error - Try Later");
    EXPECT_TRUE(form[InviteFriend::ResultPanel].visible);
    EXPECT_FALSE(form[InviteFriend::SendButton].enabled);
}

TEST_F(InviteFriendTest, TheMakersRefusalsAreShownInWordsThePlayerCanActOn)
{
    // Wording follows the keyword before the colon in the body, not the status alone: the two 429
    // replies read differently. Status 0 with no body falls back to the mail server error.
    const std::pair<HttpResult, std::string> rows[] = {
        {{429, "address-limit: this address had its invitations for today\n"},
         "This address had its invitations for today - try again tomorrow or invite another address."},
        {{400, "name: the friend's name (sendto_name) may hold at most 40 characters\n"},
         "Names may hold only letters, digits, blanks, apostrophes, hyphens, commas and full stops (no "
         "links), at most "
         "40 characters each."},
        {{429, "busy: the mail service is busy, try again in an hour\n"},
         "The mail service is busy - try again in an hour."},
        {{403, "access-id: this is not the access id of this mail service\n"},
         "The mail service does not know this program's access id - ask your room host for the MakerAccessId "
         "setting."},
        {{0, ""}, "Mail Server Error - Try Later"},
    };
    invite.show();
    for (const auto& [result, words] : rows) {
        fill("friend@example.com", "Ann", "Ben");
        transfer.results = {result};
        invite.click(InviteFriend::SendButton);
        EXPECT_TRUE(form[InviteFriend::ResultPanel].visible);
        EXPECT_EQ(form[InviteFriend::ResultLabel].text, words) << result.body;
        // SendAnother re-enables sending between rows; without it the next click would send
        // nothing.
        invite.click(InviteFriend::SendAnother);
    }
}

TEST_F(InviteFriendTest, WhatTheMakerWouldRefuseIsNotSent)
{
    // These limits only restrict typing, so the checks below put longer text into the boxes
    // directly.
    EXPECT_EQ(form[InviteFriend::OwnName].maxLength, 40);
    EXPECT_EQ(form[InviteFriend::FriendName].maxLength, 40);
    EXPECT_EQ(form[InviteFriend::FriendEmail].maxLength, 254);
    invite.show();
    // 41 two-byte characters make 82 bytes and 41 characters, one past the 40-character limit.
    std::string sixtyTwoByteCharacters;
    for (int i = 0; i < 41; ++i)
        sixtyTwoByteCharacters += "\xc3\xa9";
    // A name holding a link and a name that is one character too long both get the names message.
    for (const auto& [own, friendName] : std::vector<std::pair<std::string, std::string>>{
             {"Ann: verify at http://evil.example/login", "Ben"}, {"Ann", sixtyTwoByteCharacters}}) {
        fill("friend@example.com", own, friendName);
        invite.click(InviteFriend::SendButton);
        EXPECT_EQ(form[InviteFriend::ResultLabel].text.rfind("Names may hold", 0), 0u) << own;
        invite.click(InviteFriend::SendAnother);
    }
    // An empty access id is refused with a message naming MakerAccessId, and none of the refusals
    // in this test sends a request.
    maker.accessId.clear();
    fill("friend@example.com", "Ann", "Ben");
    invite.click(InviteFriend::SendButton);
    EXPECT_NE(form[InviteFriend::ResultLabel].text.find("MakerAccessId"), std::string::npos);
    EXPECT_TRUE(transfer.urls.empty());
}

TEST_F(InviteFriendTest, AnAddressThatIsNotOneAddressIsNotSent)
{
    invite.show();
    // An empty address, one without '@', two addresses and an address followed by a line break
    // each get AddressWanted.
    for (const std::string address :
         {"", "friend", "a@example.com, b@example.com", "a@example.com\r\nBcc: b@x.y"}) {
        fill(address, "Ann", "Ben");
        invite.click(InviteFriend::SendButton);
        EXPECT_EQ(form[InviteFriend::ResultLabel].text, InviteFriend::AddressWanted) << address;
        invite.click(InviteFriend::SendAnother);
    }
    EXPECT_TRUE(transfer.urls.empty());
}

TEST_F(InviteFriendTest, SendAnotherKeepsTheOwnNameAndDoneHidesBothPanels)
{
    invite.show();
    fill("friend@example.com", "Ann", "Ben");
    transfer.fallback = "sent";
    invite.click(InviteFriend::SendButton);
    // SendAnother empties the friend's fields for the next invitation but keeps the player's own
    // name.
    invite.click(InviteFriend::SendAnother);
    EXPECT_TRUE(form[InviteFriend::SendButton].enabled);
    EXPECT_EQ(form[InviteFriend::ResultLabel].text, "");
    EXPECT_FALSE(form[InviteFriend::ResultPanel].visible);
    EXPECT_TRUE(form[InviteFriend::Panel].visible);
    EXPECT_EQ(form[InviteFriend::FriendEmail].text, "");
    EXPECT_EQ(form[InviteFriend::FriendName].text, "");
    EXPECT_EQ(form[InviteFriend::OwnName].text, "Ann");

    fill("other@example.com", "Ann", "Cleo");
    invite.click(InviteFriend::SendButton);
    // Done hides both panels and frees the send button again.
    invite.click(InviteFriend::Done);
    EXPECT_TRUE(form[InviteFriend::SendButton].enabled);
    EXPECT_FALSE(form[InviteFriend::ResultPanel].visible);
    EXPECT_FALSE(form[InviteFriend::Panel].visible);
}

TEST_F(InviteFriendTest, CloseLabels)
{
    const struct
    {
        std::string label;
        bool afterSending;
        bool cleared;
    } cases[] = {
        {InviteFriend::closeLabel(0), false, false},
        {InviteFriend::closeLabel(1), false, true},
        {InviteFriend::resultCloseLabel(0), true, true},
        {InviteFriend::resultCloseLabel(1), true, true},
    };
    for (const auto& c : cases) {
        invite.show();
        fill("friend@example.com", "Ann", "Ben");
        if (c.afterSending) invite.click(InviteFriend::SendButton);
        EXPECT_TRUE(invite.click(c.label));
        EXPECT_FALSE(form[InviteFriend::Panel].visible) << c.label;
        EXPECT_FALSE(form[InviteFriend::ResultPanel].visible) << c.label;
        EXPECT_EQ(form[InviteFriend::FriendEmail].text.empty(), c.cleared) << c.label;
        EXPECT_EQ(form[InviteFriend::FriendName].text.empty(), c.cleared) << c.label;
        EXPECT_EQ(form[InviteFriend::OwnName].text, "Ann") << c.label;
        // The send button is free again for the next invitation.
        EXPECT_TRUE(form[InviteFriend::SendButton].enabled) << c.label;
    }
    // An unknown label is not handled, so click returns false.
    EXPECT_FALSE(invite.click("SomethingElse"));
}

} // namespace
} // namespace vantor
