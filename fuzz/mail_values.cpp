// The maker's side: a mail page's values (each read by its rule) and the HTTPS front's rewriting
// of a client's request heads.

#include "FuzzCheck.h"

#include "maker/ForwardedHeads.h"
#include "maker/MailOrder.h"
#include "protocol/MailValues.h"

#include <cstdint>
#include <string>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (mailvalue::isPersonName(text)) {
        FUZZ_CHECK(text.find_first_of("\r\n/:@<>") == std::string::npos);
        FUZZ_CHECK(*mailvalue::characterCount(text) <= mailvalue::NameCharacters);
    }
    if (const auto date = mailvalue::readDate(text))
        FUZZ_CHECK(mailvalue::readIsoDate(mailvalue::isoDate(*date)) == date);
    if (const auto amount = mailvalue::wholeAmount(text)) FUZZ_CHECK(std::to_string(*amount) == text);
    mailvalue::isZelleTo(text);

    // Every query key at once carrying the text: an order read from it keeps every rule.
    server::HttpRequest request;
    for (const char* key :
         {"admin_emailto", "admin_tablecode", "admin_name", "sendto_name", "player_nickname", "player_id",
          "birth_date", "player_email", "zelle_to", "amount", "drawer_key"})
        request.query.emplace_back(key, text);
    for (auto kind :
         {maker::MailKind::Invitation, maker::MailKind::LockBoxRegistration, maker::MailKind::Withdrawal}) {
        maker::OrderRefusal refusal;
        if (const auto order = maker::readMailOrder(kind, request, {2024, 6, 15}, refusal))
            FUZZ_CHECK(order->recipient.find_first_of("\r\n") == std::string::npos);
        else
            FUZZ_CHECK(!refusal.code.empty() && !refusal.message.empty());
    }

    // The front's rewriting: byte by byte gives what the whole gives.
    maker::ForwardedHeads whole("192.0.2.1", 512);
    const std::string out = whole.feed(text);
    maker::ForwardedHeads pieces("192.0.2.1", 512);
    std::string pieced;
    for (char c : text)
        pieced += pieces.feed(std::string_view(&c, 1));
    FUZZ_CHECK(whole.bad() == pieces.bad());
    if (!whole.bad()) FUZZ_CHECK(out == pieced);
    return 0;
}
