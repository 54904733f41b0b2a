#include "services/LockBoxWindow.h"
#include "ServiceFakes.h"
#include "support/TempFolder.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

class RecordingLobby final : public LockBoxHandOver
{
public:
    int closed = 0;
    void lockBoxClosed() override { ++closed; }
};

// The query values of a recorded request, decoded, by key.
std::map<std::string, std::string> queryOf(const std::string& url)
{
    std::map<std::string, std::string> values;
    std::string rest = url.substr(url.find('?') + 1);
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string pair = rest.substr(0, amp);
        const auto equals = pair.find('=');
        values[pair.substr(0, equals)] = percentDecode(pair.substr(equals + 1));
        rest = amp == std::string::npos ? std::string() : rest.substr(amp + 1);
    }
    return values;
}

class LockBoxWindowTest : public ::testing::Test
{
protected:
    void open(bool verified)
    {
        window.open({"Ann Lee", "127.0.0.1:18080/QFX003-00113", "ID :654321  ", "$1000"},
                    {1000, 500, 15465, 10865}, verified);
    }
    WindowModel& form() { return window.model(); }
    void type(const std::string& control, const std::string& text)
    {
        form()[control].text = text;
        window.changed(control);
    }

    test::TempFolder folder;
    ProgramFolder program{folder.path()};
    test::RecordingTransfer transfer;
    MakerLink maker{"http://maker.example", "TKdma8261RPsv", "league@pellion.example"};
    RecordingLobby lobby;
    LockBoxWindow window{program, transfer, maker, lobby};
};

TEST_F(LockBoxWindowTest, OpeningFillsTheDrawerTextsFromTheLobby)
{
    open(true);
    EXPECT_TRUE(form().visible);
    EXPECT_TRUE(form().topmost);
    EXPECT_EQ(form().place.left, 1700);
    EXPECT_EQ(form().place.top, 1070);
    EXPECT_EQ(form().caption, "In the Lobby Lock Box Access Via Zelle");
    EXPECT_TRUE(form()[LockBoxWindow::DepositFrame].visible);
    EXPECT_EQ(form()[LockBoxWindow::DrawerBalance].text, "Drawer Balance : $1000");
    EXPECT_EQ(form()[LockBoxWindow::BalanceLarge].text, "Drawer Balance : $1000");
    EXPECT_EQ(form()[LockBoxWindow::DepositCopy].text, "Ann Lee  003-00113  654321  ");
    EXPECT_EQ(form()[LockBoxWindow::EmailCopy].text, "league@pellion.example");
    EXPECT_EQ(form()[LockBoxWindow::DrawerId].text, "Ann Lee-003-00113-654321  ");
    EXPECT_EQ(form()[LockBoxWindow::ZelleTo].text, "");
    EXPECT_TRUE(window.isOpen());
    EXPECT_TRUE(transfer.urls.empty()); // the deposit panel sends nothing
}

TEST_F(LockBoxWindowTest, TheThreeButtonsOpenTheirPanelsAndEachHidesAgain)
{
    open(true);
    const std::pair<const char*, const char*> buttons[] = {
        {LockBoxWindow::DepositButton, LockBoxWindow::DepositPanel},
        {LockBoxWindow::WithdrawButton, LockBoxWindow::WithdrawPanel},
        {LockBoxWindow::BalanceButton, LockBoxWindow::BalancePanel},
    };
    for (const auto& [button, panel] : buttons) {
        window.click(button);
        for (const auto& [otherButton, other] : buttons)
            EXPECT_EQ(form()[other].visible, other == panel) << button << " " << other;
    }
    window.click(LockBoxWindow::BalanceHide);
    EXPECT_FALSE(form()[LockBoxWindow::BalancePanel].visible);
}

TEST_F(LockBoxWindowTest, AWithdrawalWithEveryBoxEmptySendsADashForEach)
{
    open(true);
    form()[LockBoxWindow::DrawerId].text.clear();
    transfer.fallback = "Withdraw order received";
    window.click(LockBoxWindow::SendWithdraw);
    ASSERT_EQ(transfer.urls.size(), 1u);
    EXPECT_EQ(transfer.urls[0].rfind("http://maker.example/mailpool/WebACwit.asp?", 0), 0u)
        << transfer.urls[0];
    const auto values = queryOf(transfer.urls[0]);
    EXPECT_EQ(values.at("admin_emailto"), "league@pellion.example");
    EXPECT_EQ(values.at("admin_tablecode"), "---");
    EXPECT_EQ(values.at("admin_name"), "-");
    EXPECT_EQ(values.at("sendto_name"), "Aldo");
    EXPECT_EQ(values.at("admin_accessid"), "TKdma8261RPsv");
}

TEST_F(LockBoxWindowTest, ATakenWithdrawalConfirmsAndEmptiesItsBoxes)
{
    open(true);
    window.click(LockBoxWindow::WithdrawButton);
    type(LockBoxWindow::ZelleTo, "555 123 & 4567");
    type(LockBoxWindow::Amount, "250");
    transfer.fallback = "Withdraw order received";
    window.click(LockBoxWindow::SendWithdraw);
    const auto values = queryOf(transfer.urls.at(0));
    EXPECT_EQ(values.at("admin_tablecode"), "555 123 & 4567-250");
    EXPECT_EQ(values.at("admin_name"), "Ann Lee-003-00113-654321  ");
    EXPECT_EQ(form()[LockBoxWindow::WithdrawMessage].text,
              "Withdraw Order Request received    Please allow one hour for processing");
    EXPECT_EQ(form()[LockBoxWindow::ZelleTo].text, "");
    EXPECT_EQ(form()[LockBoxWindow::Amount].text, "");
}

TEST_F(LockBoxWindowTest, AFailedWithdrawalSaysSoAndKeepsWhatWasTyped)
{
    open(true);
    type(LockBoxWindow::ZelleTo, "5551234567");
    type(LockBoxWindow::Amount, "250");
    transfer.fallback = "";
    window.click(LockBoxWindow::SendWithdraw);
    EXPECT_EQ(form()[LockBoxWindow::WithdrawMessage].text,
              "Withdraw Order NOT sent - Mail Server Error - Try Later");
    EXPECT_EQ(form()[LockBoxWindow::ZelleTo].text, "5551234567");
    EXPECT_EQ(form()[LockBoxWindow::Amount].text, "250");
    // Sent again once the service answers.
    transfer.fallback = "Withdraw order received";
    window.click(LockBoxWindow::SendWithdraw);
    EXPECT_EQ(transfer.urls.size(), 2u);
    EXPECT_EQ(form()[LockBoxWindow::WithdrawMessage].text,
              "Withdraw Order Request received    Please allow one hour for processing");
}

TEST_F(LockBoxWindowTest, RegistrationSendsItsFourBoxesAndMarksThePlayerVerified)
{
    open(false);
    EXPECT_EQ(form().caption, "Age verification for Gaming and Lock Box Registration");
    EXPECT_FALSE(form()[LockBoxWindow::DepositFrame].visible);
    // Five boxes take typing; the others show the drawer's fixed texts.
    int typed = 0;
    for (int i = 0; i < LockBoxWindow::BoxCount; ++i)
        typed += form()[LockBoxWindow::box(i)].enabled ? 1 : 0;
    EXPECT_EQ(typed, 5);
    EXPECT_EQ(form()[LockBoxWindow::box(3)].text, "Ann Lee");
    type(LockBoxWindow::box(0), "Ann");
    type(LockBoxWindow::box(1), "Marie");
    type(LockBoxWindow::box(2), "Lee");
    type(LockBoxWindow::box(10), "01/02/1990");
    type(LockBoxWindow::box(15), "");
    transfer.fallback = "Lock box registration received";
    window.click(LockBoxWindow::RegisterButton);
    ASSERT_EQ(transfer.urls.size(), 1u);
    EXPECT_EQ(transfer.urls[0].rfind("http://maker.example/mailpool/WebACreg.asp?", 0), 0u);
    const auto values = queryOf(transfer.urls[0]);
    EXPECT_EQ(values.at("admin_emailto"), "league@pellion.example");
    EXPECT_EQ(values.at("admin_tablecode"), "Ann-Lee-01/02/1990");
    EXPECT_EQ(values.at("admin_name"), "-");
    EXPECT_EQ(values.at("sendto_name"), "Aldo");
    EXPECT_TRUE(form()[LockBoxWindow::DepositFrame].visible);
    EXPECT_EQ(form().caption, "In the Lobby Lock Box Access Via Zelle");
    EXPECT_EQ(folder.read("AgeVerify.txt"), "Verified\r\n");
    EXPECT_TRUE(LockBoxWindow::verified(program));
}

TEST_F(LockBoxWindowTest, ASecondRegistrationRewritesTheMarkerWithTheSameLine)
{
    folder.write("AgeVerify.txt", "Verified\r\nsomething else\r\n");
    open(false);
    transfer.fallback = "Lock box registration received";
    window.click(LockBoxWindow::RegisterButton);
    EXPECT_EQ(folder.read("AgeVerify.txt"), "Verified\r\n");
}

TEST_F(LockBoxWindowTest, ARegistrationTheServiceDidNotTakeChangesNothing)
{
    open(false);
    type(LockBoxWindow::box(0), "Ann");
    transfer.fallback = "";
    window.click(LockBoxWindow::RegisterButton);
    EXPECT_EQ(form()[LockBoxWindow::RegisterMessage].text,
              "Registration NOT sent - Mail Server Error - Try Later");
    EXPECT_FALSE(form()[LockBoxWindow::DepositFrame].visible);
    EXPECT_EQ(form().caption, "Age verification for Gaming and Lock Box Registration");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "AgeVerify.txt"));
    EXPECT_FALSE(LockBoxWindow::verified(program));
}

TEST_F(LockBoxWindowTest, TheMarkerCountsOnlyWithItsExactFirstLine)
{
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
    open(false);
    EXPECT_TRUE(window.closeRequested());
    EXPECT_EQ(lobby.closed, 2);
}

} // namespace
} // namespace vantor
