#include "maker/MailOrder.h"

#include "protocol/MailAddress.h"
#include "protocol/MakerPages.h"

namespace vantor::maker {

std::string_view mailKindName(MailKind kind)
{
    switch (kind) {
    case MailKind::LockBoxRegistration:
        return "registration";
    case MailKind::Withdrawal:
        return "withdrawal";
    case MailKind::Invitation:
        break;
    }
    return "invitation";
}

std::optional<MailKind> mailKindFromName(std::string_view name)
{
    for (MailKind kind : {MailKind::Invitation, MailKind::LockBoxRegistration, MailKind::Withdrawal})
        if (mailKindName(kind) == name) return kind;
    return std::nullopt;
}

bool isOrderText(std::string_view text)
{
    if (text.size() > MaxOrderText) return false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x20 || lead == 0x7f) return false;
        std::size_t length = 1;
        char32_t value = lead;
        if (lead >= 0x80) {
            if ((lead & 0xe0) == 0xc0) {
                length = 2;
                value = lead & 0x1f;
            } else if ((lead & 0xf0) == 0xe0) {
                length = 3;
                value = lead & 0x0f;
            } else if ((lead & 0xf8) == 0xf0) {
                length = 4;
                value = lead & 0x07;
            } else {
                return false;
            }
            if (i + length > text.size()) return false;
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xc0) != 0x80) return false;
                value = (value << 6) | (next & 0x3f);
            }
            // Overlong forms, surrogates, values past U+10FFFF and C1 controls are refused.
            static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            if (value < Smallest[length] || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff) ||
                (value >= 0x80 && value < 0xa0))
                return false;
        }
        i += length;
    }
    return true;
}

std::optional<MailOrder> readMailOrder(MailKind kind, const server::HttpRequest& request, std::string& error)
{
    MailOrder order;
    order.kind = kind;
    const std::string* recipient = request.find(mailquery::EmailTo);
    if (!recipient || recipient->empty()) {
        error = "the recipient's e-mail address (" + std::string(mailquery::EmailTo) + ") is missing";
        return std::nullopt;
    }
    if (!isMailAddress(*recipient)) {
        error = "the recipient (" + std::string(mailquery::EmailTo) + ") must be exactly one e-mail address";
        return std::nullopt;
    }
    order.recipient = *recipient;
    const std::pair<std::string_view, std::string*> texts[] = {
        {mailquery::TableCode, &order.tableCode},
        {mailquery::Name, &order.name},
        {mailquery::SendToName, &order.sendToName},
    };
    for (const auto& [key, target] : texts) {
        *target = request.value(key);
        if (!isOrderText(*target)) {
            error = std::string(key) + " must be one line of at most " + std::to_string(MaxOrderText) +
                    " bytes of UTF-8 text without control characters";
            return std::nullopt;
        }
    }
    return order;
}

} // namespace vantor::maker
