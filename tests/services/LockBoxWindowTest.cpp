/*
 * Exercises the lock box window end to end through fakes: a temporary folder serves as the program
 * folder, a transfer records every URL and answers from queued results, a lobby counts closings, a
 * clock stands fixed and a secret source counts the keys it makes. Each test opens the window with
 * the lobby's texts, types into controls through the model followed by a change call, and clicks
 * buttons. It then checks three things: the texts and visibility in the model, the query values of
 * the requests sent, and the key and marker files left on disk.
 */
#include "services/LockBoxWindow.h"
#include "ServiceFakes.h"
#include "services/MakerAnswer.h"
#include "support/FixedClock.h"
#include "support/TempFolder.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantor {
namespace {

// Counts lockBoxClosed calls, so a test can tell whether each way of closing tells the lobby
// exactly once.
class RecordingLobby final : public LockBoxHandOver
{
public:
    int closed = 0;
    void lockBoxClosed() override { ++closed; }
};

// Secrets "a…a", "b…b", ... in the order asked for; counts the calls.
class CountingSecrets final : public SecretSource
{
public:
    // made is raised before the letter is picked, so the first call returns bytes * 2 copies of
    // 'a' and the second bytes * 2 copies of 'b'; this is how the first registration's drawer_key
    // equals AnnsKey.
    std::string hexSecret(std::size_t bytes) override
    {
        ++made;
        return std::string(bytes * 2, static_cast<char>('a' + made - 1));
    }
    int made = 0;
};

// The query values of a recorded request, decoded, by key.
std::map<std::string, std::string> queryOf(const std::string& url)
{
    std::map<std::string, std::string> values;
    // With no '?' in the URL, find returns npos and npos + 1 wraps to 0, so the whole string is
    // read as the query.
    std::string rest = url.substr(url.find('?') + 1);
    while (!rest.empty()) {
        // For the last pair amp is npos: substr(0, npos) takes the rest, and rest is then emptied,
        // which ends the loop.
        const auto amp = rest.find('&');
        const std::string pair = rest.substr(0, amp);
        const auto equals = pair.find('=');
        // A pair without '=' has its whole text as both key and value, because substr(npos + 1)
        // wraps to substr(0). A repeated key keeps its last value.
        values[pair.substr(0, equals)] = percentDecode(pair.substr(equals + 1));
        rest = amp == std::string::npos ? std::string() : rest.substr(amp + 1);
    }
    return values;
}

// The key file's contents that registered() writes; it also equals the first secret
// CountingSecrets makes, so tests with and without a stored key expect the same drawer_key.
const std::string AnnsKey(64, 'a');
// Status 200 with a non-empty body is what readMakerAnswer counts as taken; an empty body with 200
// is refused.
const HttpResult Registered{200, "Lock box registration received"};
const HttpResult Withdrawn{200, "Withdraw order received"};

class LockBoxWindowTest : public ::testing::Test
{
protected:
    // The host's directory "QFX003-00113" yields the box number "003-00113", and "ID :654321  "
    // yields the pin "654321  " with its trailing blanks kept. Both feed the key file name and the
    // drawer texts.
    void open(bool verified, const std::string& balance = "$1000")
    {
        window.open({"Ann Lee", "127.0.0.1:18080/QFX003-00113", "ID :654321  ", balance},
                    {1000, 500, 15465, 10865}, verified);
    }
    // A registered drawer: the key file and the marker as a registration leaves them.
    void registered()
    {
        // The key file name is built from the box number and the pin, and each file ends in CRLF
        // as the registration writes it.
        folder.write("LockBox-003-00113-654321.key", AnnsKey + "\r\n");
        folder.write("AgeVerify.txt", "Verified\r\n");
    }
    WindowModel& form() { return window.model(); }
    // The text is set before changed() is called, so the window's handler reads the new value, as
    // it would after a real edit.
    void type(const std::string& control, const std::string& text)
    {
        form()[control].text = text;
        window.changed(control);
    }
    // The defaults form a registration that passes every check. The first, middle and last boxes
    // are joined with blanks into admin_name, and the birth date in box 10 is sent as YYYY-MM-DD.
    void fillRegistration(const std::string& birth = "04/12/1990",
                          const std::string& email = "ann@mail.example")
    {
        type(LockBoxWindow::box(0), "Ann");
        type(LockBoxWindow::box(1), "Marie");
        type(LockBoxWindow::box(2), "Lee");
        type(LockBoxWindow::box(10), birth);
        type(LockBoxWindow::box(15), email);
    }
    std::string registerMessage() { return form()[LockBoxWindow::RegisterMessage].text; }
    std::string withdrawMessage() { return form()[LockBoxWindow::WithdrawMessage].text; }

    test::TempFolder folder;
    ProgramFolder program{folder.path()};
    test::RecordingTransfer transfer;
    MakerLink maker{"http://maker.example", "id-of-this-maker", "league@pellion.example"};
    RecordingLobby lobby;
    test::FixedClock clock; // June 2026
    CountingSecrets secrets;
    // Members are built in declaration order, so every collaborator the window takes by reference
    // already exists when the window is constructed.
    LockBoxWindow window{program, transfer, maker, lobby, clock, secrets};
};

TEST_F(LockBoxWindowTest, OpeningFillsTheDrawerTextsFromTheLobby)
{
    registered();
    open(true);
    EXPECT_TRUE(form().visible);
    EXPECT_TRUE(form().topmost);
    EXPECT_EQ(form().place.left, 1700);
    EXPECT_EQ(form().place.top, 1070);
    EXPECT_EQ(form().caption, "In the Lobby Lock Box Access Via Zelle");
    EXPECT_TRUE(form()[LockBoxWindow::DepositFrame].visible);
    EXPECT_EQ(form()[LockBoxWindow::DrawerBalance].text, "Drawer Balance : $1000");
    EXPECT_EQ(form()[LockBoxWindow::BalanceLarge].text, "Drawer Balance : $1000");
    // The room's box number and the pin are each followed by two blanks, and the pin keeps its own
    // trailing blanks from the id text.
    EXPECT_EQ(form()[LockBoxWindow::DepositCopy].text, "Ann Lee  003-00113  654321  ");
    EXPECT_EQ(form()[LockBoxWindow::EmailCopy].text, "league@pellion.example");
    // Built as drawerId(name, box, pin): name, box number and pin joined by hyphens, with the
    // pin's blanks kept.
    EXPECT_EQ(form()[LockBoxWindow::DrawerId].text, "Ann Lee-003-00113-654321  ");
    EXPECT_EQ(form()[LockBoxWindow::ZelleTo].text, "");
    EXPECT_TRUE(window.isOpen());
    EXPECT_TRUE(transfer.urls.empty()); // the deposit panel sends nothing
}

// The marker alone does not unlock the drawer; without the key file the window shows the
// registration form and NoKeyText.
TEST_F(LockBoxWindowTest, AVerifiedPlayerWhoseProgramHoldsNoKeyRegistersAgainFirst)
{
    folder.write("AgeVerify.txt", "Verified\r\n");
    open(true);
    EXPECT_EQ(form().caption, "Age verification for Gaming and Lock Box Registration");
    EXPECT_FALSE(form()[LockBoxWindow::DepositFrame].visible);
    EXPECT_EQ(registerMessage(), LockBoxWindow::NoKeyText);
}

TEST_F(LockBoxWindowTest, TheThreeButtonsOpenTheirPanelsAndEachHidesAgain)
{
    registered();
    open(true);
    const std::pair<const char*, const char*> buttons[] = {
        {LockBoxWindow::DepositButton, LockBoxWindow::DepositPanel},
        {LockBoxWindow::WithdrawButton, LockBoxWindow::WithdrawPanel},
        {LockBoxWindow::BalanceButton, LockBoxWindow::BalancePanel},
    };
    for (const auto& [button, panel] : buttons) {
        window.click(button);
        // After each click exactly one panel may be visible: the one belonging to the button just
        // clicked.
        for (const auto& [otherButton, other] : buttons)
            EXPECT_EQ(form()[other].visible, other == panel) << button << " " << other;
    }
    window.click(LockBoxWindow::BalanceHide);
    EXPECT_FALSE(form()[LockBoxWindow::BalancePanel].visible);
}

TEST_F(LockBoxWindowTest, RegistrationNamesThePlayerAndUnlocksOnlyOnceTheMakerTookIt)
{
    open(false);
    EXPECT_EQ(form().caption, "Age verification for Gaming and Lock Box Registration");
    EXPECT_FALSE(form()[LockBoxWindow::DepositFrame].visible);
    // Five boxes take typing; the others show the drawer's fixed texts.
    int typed = 0;
    // Only boxes 0, 1, 2, 10 and 15 take typing; the rest show fixed drawer texts and stay
    // disabled.
    for (int i = 0; i < LockBoxWindow::BoxCount; ++i)
        typed += form()[LockBoxWindow::box(i)].enabled ? 1 : 0;
    EXPECT_EQ(typed, 5);
    EXPECT_EQ(form()[LockBoxWindow::box(3)].text, "Ann Lee");
    // The name boxes take no more characters than the mail service does.
    EXPECT_EQ(form()[LockBoxWindow::box(0)].maxLength, 40);
    fillRegistration();
    transfer.results = {Registered};
    window.click(LockBoxWindow::RegisterButton);
    ASSERT_EQ(transfer.urls.size(), 1u);
    // rfind(prefix, 0) == 0 tests that the URL starts with the registration page.
    EXPECT_EQ(transfer.urls[0].rfind("http://maker.example/mailpool/WebACreg.asp?", 0), 0u);
    const auto values = queryOf(transfer.urls[0]);
    const std::map<std::string, std::string> expected = {{"admin_emailto", "league@pellion.example"},
                                                         {"admin_tablecode", "003-00113"},
                                                         {"admin_name", "Ann Marie Lee"},
                                                         {"player_nickname", "Ann Lee"},
                                                         {"player_id", "654321"},
                                                         {"birth_date", "1990-04-12"},
                                                         {"player_email", "ann@mail.example"},
                                                         {"drawer_key", AnnsKey},
                                                         {"sendto_name", "Aldo"},
                                                         {"admin_accessid", "id-of-this-maker"}};
    EXPECT_EQ(values, expected);
    EXPECT_TRUE(form()[LockBoxWindow::DepositFrame].visible);
    EXPECT_EQ(form().caption, "In the Lobby Lock Box Access Via Zelle");
    // The marker is written only after the service takes the registration, and verified() then
    // reads it back.
    EXPECT_EQ(folder.read("AgeVerify.txt"), "Verified\r\n");
    EXPECT_TRUE(LockBoxWindow::verified(program));
    // The key stays in the program folder, readable by its owner only.
    EXPECT_EQ(folder.read("LockBox-003-00113-654321.key"), AnnsKey + "\r\n");
    struct stat status
    {
    };
    // Masking with 0777 compares only the permission bits, so file type bits in st_mode do not
    // matter.
    ASSERT_EQ(::stat((folder.path() / "LockBox-003-00113-654321.key").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(LockBoxWindowTest, ARegistrationTheServiceDidNotTakeSaysWhyAndLeavesTheDrawerLocked)
{
    open(false);
    fillRegistration();
    // The two queued results are used one per click: status 0 with an empty body reads as
    // unreachable, then 409 with drawer-taken gives that refusal's sentence.
    transfer.results = {{0, ""}, {409, "drawer-taken: this drawer is registered already\n"}};
    window.click(LockBoxWindow::RegisterButton);
    EXPECT_EQ(registerMessage(), std::string("Registration NOT sent: ") + MakerAnswer::Unreachable);
    window.click(LockBoxWindow::RegisterButton);
    EXPECT_EQ(
        registerMessage().rfind("Registration NOT sent: This drawer was registered from another program", 0),
        0u)
        << registerMessage();
    EXPECT_FALSE(form()[LockBoxWindow::DepositFrame].visible);
    EXPECT_EQ(form().caption, "Age verification for Gaming and Lock Box Registration");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "AgeVerify.txt"));
    // Both tries carried the same key: it is made once and kept.
    EXPECT_EQ(secrets.made, 1);
    // Had the second try drawn a new secret, CountingSecrets would have given 'b's and the two
    // drawer_key values would differ.
    EXPECT_EQ(queryOf(transfer.urls.at(0)).at("drawer_key"), queryOf(transfer.urls.at(1)).at("drawer_key"));
}

struct BadRegistration
{
    std::string what;
    std::string first, last, birth, email;
    std::string expected; // the start of the message
};

TEST_F(LockBoxWindowTest, ARegistrationWithABadValueIsNotSentAndSaysWhy)
{
    // Box 1 is never typed in these rows, so an empty middle name is not what fails them. Each row
    // overwrites boxes 0, 2, 10 and 15 on the same open window.
    const BadRegistration rows[] = {
        {"no first name", "", "Lee", "04/12/1990", "ann@mail.example",
         "Please enter your first and last name."},
        {"no last name", "Ann", "", "04/12/1990", "ann@mail.example",
         "Please enter your first and last name."},
        {"a link in a name", "Ann", "see evil.example", "04/12/1990", "ann@mail.example", "Names may hold"},
        {"no birth date", "Ann", "Lee", "", "ann@mail.example", "Please enter your date of birth"},
        {"not a date", "Ann", "Lee", "13/45/1990", "ann@mail.example", "Please enter your date of birth"},
        {"born in the future", "Ann", "Lee", "01/01/2030", "ann@mail.example",
         "Please enter your date of birth"},
        {"twenty years old", "Ann", "Lee", "07/01/2005", "ann@mail.example",
         "Please enter your date of birth"},
        {"no e-mail", "Ann", "Lee", "04/12/1990", "", "Please enter your e-mail address"},
        {"a broken e-mail", "Ann", "Lee", "04/12/1990", "ann@", "Please enter your e-mail address"},
        {"two e-mails", "Ann", "Lee", "04/12/1990", "a@x.example, b@x.example",
         "Please enter your e-mail address"},
    };
    open(false);
    for (const auto& row : rows) {
        type(LockBoxWindow::box(0), row.first);
        type(LockBoxWindow::box(2), row.last);
        type(LockBoxWindow::box(10), row.birth);
        type(LockBoxWindow::box(15), row.email);
        window.click(LockBoxWindow::RegisterButton);
        EXPECT_EQ(registerMessage().rfind(row.expected, 0), 0u) << row.what << ": " << registerMessage();
    }
    EXPECT_TRUE(transfer.urls.empty());
    // Every refusal happens before a key is made, so nothing is drawn from the secret source and
    // no marker is written.
    EXPECT_EQ(secrets.made, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "AgeVerify.txt"));
    EXPECT_FALSE(form()[LockBoxWindow::DepositFrame].visible);
}

TEST_F(LockBoxWindowTest, ABirthDayTwentyOneYearsAgoToTheDayIsTaken)
{
    // The fixed clock stands at 2026-06-09 (local time).
    open(false);
    // 06/09/2005 is exactly 21 years before 2026-06-09 and is accepted, and it is sent reordered
    // as 2005-06-09.
    fillRegistration("06/09/2005");
    transfer.results = {Registered};
    window.click(LockBoxWindow::RegisterButton);
    ASSERT_EQ(transfer.urls.size(), 1u) << registerMessage();
    EXPECT_EQ(queryOf(transfer.urls[0]).at("birth_date"), "2005-06-09");
    // One day later, 06/10/2005, the player is a day short of 21, so nothing further is sent and
    // the URL count stays at 1.
    fillRegistration("06/10/2005");
    window.click(LockBoxWindow::RegisterButton);
    EXPECT_EQ(transfer.urls.size(), 1u);
}

TEST_F(LockBoxWindowTest, ATakenWithdrawalSendsItsPartsApartWithTheDrawerKey)
{
    registered();
    open(true);
    window.click(LockBoxWindow::WithdrawButton);
    type(LockBoxWindow::ZelleTo, "555-123-4567");
    type(LockBoxWindow::Amount, "250");
    transfer.results = {Withdrawn};
    window.click(LockBoxWindow::SendWithdraw);
    ASSERT_EQ(transfer.urls.size(), 1u);
    EXPECT_EQ(transfer.urls[0].rfind("http://maker.example/mailpool/WebACwit.asp?", 0), 0u);
    const std::map<std::string, std::string> expected = {{"admin_emailto", "league@pellion.example"},
                                                         {"admin_tablecode", "003-00113"},
                                                         {"player_nickname", "Ann Lee"},
                                                         {"player_id", "654321"},
                                                         {"zelle_to", "555-123-4567"},
                                                         {"amount", "250"},
                                                         {"drawer_key", AnnsKey},
                                                         {"sendto_name", "Aldo"},
                                                         {"admin_accessid", "id-of-this-maker"}};
    EXPECT_EQ(queryOf(transfer.urls[0]), expected);
    EXPECT_EQ(withdrawMessage(), "Withdraw Order Request received    Please allow one hour for processing");
    // After a taken order both boxes are emptied; after a refused one they keep their text, as the
    // next tests show.
    EXPECT_EQ(form()[LockBoxWindow::ZelleTo].text, "");
    EXPECT_EQ(form()[LockBoxWindow::Amount].text, "");
}

struct BadWithdrawal
{
    std::string what;
    std::string zelleTo, amount, balance;
    std::string expected;
};

TEST_F(LockBoxWindowTest, AWithdrawalWithABadValueIsNotSentAndSaysWhy)
{
    registered();
    // Each row reopens the window with its own balance. "$1,000.75" counts as 1000 whole dollars,
    // so 1001 is refused and the message shows $1000; an empty balance label gives BalanceUnknown.
    const BadWithdrawal rows[] = {
        {"every box empty", "", "", "$1000", "Zelle To must be"},
        {"a seven-digit number", "555-1234", "250", "$1000", "Zelle To must be"},
        {"letters as the amount", "555-123-4567", "abc", "$1000", "The amount must be a whole number"},
        {"cents", "555-123-4567", "12.50", "$1000", "The amount must be a whole number"},
        {"zero", "555-123-4567", "0", "$1000", "The amount must be a whole number"},
        {"more than the balance", "555-123-4567", "99999", "$1000",
         "The amount is more than your drawer balance ($1000)."},
        {"one more than the balance", "555-123-4567", "1001", "$1,000.75",
         "The amount is more than your drawer balance ($1000)."},
        {"no balance shown yet", "555-123-4567", "5", "", LockBoxWindow::BalanceUnknown},
    };
    for (const auto& row : rows) {
        open(true, row.balance);
        type(LockBoxWindow::ZelleTo, row.zelleTo);
        type(LockBoxWindow::Amount, row.amount);
        window.click(LockBoxWindow::SendWithdraw);
        EXPECT_EQ(withdrawMessage().rfind(row.expected, 0), 0u) << row.what << ": " << withdrawMessage();
        // A refused order leaves the typed amount as it was, so the player can correct it rather
        // than retype it.
        EXPECT_EQ(form()[LockBoxWindow::Amount].text, row.amount) << row.what;
    }
    EXPECT_TRUE(transfer.urls.empty());
    // The whole balance is within it.
    open(true, "$1,000.75");
    type(LockBoxWindow::ZelleTo, "anna@bank.example");
    type(LockBoxWindow::Amount, "1000");
    transfer.results = {Withdrawn};
    window.click(LockBoxWindow::SendWithdraw);
    EXPECT_EQ(transfer.urls.size(), 1u) << withdrawMessage();
}

TEST_F(LockBoxWindowTest, AWithdrawalTheServiceDidNotTakeSaysWhyAndKeepsWhatWasTyped)
{
    registered();
    open(true);
    type(LockBoxWindow::ZelleTo, "5551234567");
    type(LockBoxWindow::Amount, "250");
    // The three results answer three clicks in order: drawer-key, then drawer-limit, then a taken
    // order.
    transfer.results = {{403, "drawer-key: this drawer is not registered, or not from the program\n"},
                        {429, "drawer-limit: this drawer had its withdrawal orders for today\n"},
                        Withdrawn};
    window.click(LockBoxWindow::SendWithdraw);
    EXPECT_EQ(withdrawMessage(),
              "Withdraw Order NOT sent: This program did not register this drawer - register "
              "it from this program first.");
    EXPECT_EQ(form()[LockBoxWindow::ZelleTo].text, "5551234567");
    EXPECT_EQ(form()[LockBoxWindow::Amount].text, "250");
    window.click(LockBoxWindow::SendWithdraw);
    EXPECT_EQ(
        withdrawMessage(),
        "Withdraw Order NOT sent: This drawer had its withdrawal orders for today - try again tomorrow.");
    // Sent again once the service takes it.
    window.click(LockBoxWindow::SendWithdraw);
    // Each click sends a request even after a refusal, so all three results are used.
    EXPECT_EQ(transfer.urls.size(), 3u);
    EXPECT_EQ(withdrawMessage(), "Withdraw Order Request received    Please allow one hour for processing");
}

TEST_F(LockBoxWindowTest, AProgramWithoutAnAccessIdSaysWhereToGetOne)
{
    maker.accessId.clear();
    registered();
    open(true);
    type(LockBoxWindow::ZelleTo, "5551234567");
    type(LockBoxWindow::Amount, "250");
    window.click(LockBoxWindow::SendWithdraw);
    // With an empty access id the order is stopped before sending, and the message names
    // MakerAccessId.
    EXPECT_NE(withdrawMessage().find("MakerAccessId"), std::string::npos) << withdrawMessage();
    EXPECT_TRUE(transfer.urls.empty());
}

TEST_F(LockBoxWindowTest, TheWholeDollarsOfTheBalanceLabel)
{
    // Commas are skipped and cents dropped, so "$1,250.75" gives 1250. A label with no digits
    // after the optional '$' gives nullopt.
    const std::pair<std::string, std::optional<std::int64_t>> rows[] = {
        {"$1000", 1000},     {"$1,250.75", 1250}, {"1000", 1000},         {"$0", 0},
        {"$", std::nullopt}, {"", std::nullopt},  {"$abc", std::nullopt},
    };
    for (const auto& [label, dollars] : rows)
        EXPECT_EQ(LockBoxWindow::wholeDollars(label), dollars) << label;
}

TEST_F(LockBoxWindowTest, ASecondRegistrationRewritesTheMarkerWithTheSameLine)
{
    // An extra line after the marker's first line is dropped when a later registration writes the
    // file again.
    folder.write("AgeVerify.txt", "Verified\r\nsomething else\r\n");
    open(false);
    fillRegistration();
    transfer.results = {Registered};
    window.click(LockBoxWindow::RegisterButton);
    EXPECT_EQ(folder.read("AgeVerify.txt"), "Verified\r\n");
}

TEST_F(LockBoxWindowTest, TheMarkerCountsOnlyWithItsExactFirstLine)
{
    // Only an exact, case-sensitive "Verified" on the first line counts, with or without a line
    // ending; a leading blank line fails.
    const std::pair<std::string, bool> cases[] = {
        {"Verified\r\n", true},      {"Verified", true}, {"verified\r\n", false}, {"", false},
        {"\r\nVerified\r\n", false},
    };
    for (const auto& [text, verified] : cases) {
        folder.write("AgeVerify.txt", text);
        EXPECT_EQ(LockBoxWindow::verified(program), verified) << text;
    }
}

TEST_F(LockBoxWindowTest, ClosingTellsTheLobbyOnce)
{
    open(true);
    window.click(LockBoxWindow::CloseButton);
    EXPECT_FALSE(form().visible);
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(lobby.closed, 1);
    // Opening again and then asking to close is a second way out, and it also tells the lobby,
    // which raises the count to 2.
    open(false);
    EXPECT_TRUE(window.closeRequested());
    EXPECT_EQ(lobby.closed, 2);
}

} // namespace
} // namespace vantor
