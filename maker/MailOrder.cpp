/*
 * Turns a mail page's query values into a MailOrder, checking each value by its rule as it is read
 * and stopping at the first that fails. The recipient and addressee common to every kind come
 * first. Then comes the branch for the kind: the room and sender name for an invitation, or the
 * drawer and then the registration details or the payment for a lock box order. Kind names map
 * both ways.
 */
#include "maker/MailOrder.h"

#include "protocol/MailAddress.h"
#include "protocol/MakerPages.h"

namespace vantor::maker {

namespace {

// Fills the refusal and returns no order, so a check can end readMailOrder in one return.
std::optional<MailOrder> refuse(OrderRefusal& refusal, std::string_view code, std::string message)
{
    refusal.code = code;
    refusal.message = std::move(message);
    return std::nullopt;
}

std::string namesLimit(std::size_t characters)
{
    return " may hold at most " + std::to_string(characters) +
           " characters: letters, digits, blanks, apostrophes, hyphens, commas and full stops (no links)";
}

} // namespace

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
    // Invitation falls through to here, as does any value outside the enum.
    return "invitation";
}

std::optional<MailKind> mailKindFromName(std::string_view name)
{
    // An exact, case-sensitive match against the three names; anything else gives no kind.
    for (MailKind kind : {MailKind::Invitation, MailKind::LockBoxRegistration, MailKind::Withdrawal})
        if (mailKindName(kind) == name) return kind;
    return std::nullopt;
}

std::optional<MailOrder> readMailOrder(MailKind kind, const server::HttpRequest& request,
                                       const mailvalue::Date& today, OrderRefusal& refusal)
{
    using namespace mailvalue;
    MailOrder order;
    order.kind = kind;
    order.recipient = request.value(mailquery::EmailTo);
    if (!isMailAddress(order.recipient))
        return refuse(refusal, makerrefusal::Recipient,
                      "the recipient (" + std::string(mailquery::EmailTo) +
                          ") must be exactly one e-mail address");
    order.sendToName = request.value(mailquery::SendToName);
    if (!isPersonName(order.sendToName))
        return refuse(refusal, makerrefusal::Name,
                      "the addressee's name (" + std::string(mailquery::SendToName) + ")" +
                          namesLimit(NameCharacters));

    if (kind == MailKind::Invitation) {
        // The same query value is the room directory here and the box number for lock box orders.
        order.roomDirectory = request.value(mailquery::TableCode);
        if (!isRoomDirectory(order.roomDirectory))
            return refuse(refusal, makerrefusal::Room,
                          "the room (" + std::string(mailquery::TableCode) +
                              ") must be QFX003- and five digits");
        order.ownName = request.value(mailquery::Name);
        if (!isPersonName(order.ownName))
            return refuse(refusal, makerrefusal::Name,
                          "your name (" + std::string(mailquery::Name) + ")" + namesLimit(NameCharacters));
        return order;
    }

    order.boxNumber = request.value(mailquery::TableCode);
    order.nickname = request.value(mailquery::Nickname);
    order.playerId = request.value(mailquery::PlayerId);
    // The three drawer values are checked together and share one refusal, so the message does not
    // say which one was wrong.
    if (!isBoxNumber(order.boxNumber) || !isNickname(order.nickname) || !isPlayerId(order.playerId))
        return refuse(
            refusal, makerrefusal::Drawer,
            "the drawer must be named by its box number (003- and five digits), the nickname and the "
            "six-character player id");
    order.drawerKey = request.value(mailquery::DrawerKey);
    if (!isDrawerKey(order.drawerKey))
        return refuse(refusal, makerrefusal::DrawerKey, "the drawer key is missing or not a drawer key");

    if (kind == MailKind::LockBoxRegistration) {
        order.fullName = request.value(mailquery::Name);
        // An empty full name is refused here whatever isPersonName allows, and the longer
        // FullNameCharacters limit applies.
        if (order.fullName.empty() || !isPersonName(order.fullName, FullNameCharacters))
            return refuse(refusal, makerrefusal::Name,
                          "the full name (" + std::string(mailquery::Name) + ") is required and" +
                              namesLimit(FullNameCharacters));
        const auto birth = readIsoDate(request.value(mailquery::BirthDate));
        // Ages from MinimumAge to 130 on the maker's date pass; an unreadable date is refused too.
        if (!birth || ageOn(*birth, today) < MinimumAge || ageOn(*birth, today) > 130)
            return refuse(refusal, makerrefusal::BirthDate,
                          "the birth date must be a real date (YYYY-MM-DD) of someone at least " +
                              std::to_string(MinimumAge) + " years old");
        // The stored date is rewritten from the parsed value rather than copied from the query.
        order.birthDate = isoDate(*birth);
        order.playerEmail = request.value(mailquery::PlayerEmail);
        if (!isMailAddress(order.playerEmail))
            return refuse(refusal, makerrefusal::PlayerEmail,
                          "the player's e-mail must be exactly one address");
        return order;
    }

    order.zelleTo = request.value(mailquery::ZelleTo);
    if (!isZelleTo(order.zelleTo))
        return refuse(refusal, makerrefusal::ZelleTo,
                      "Zelle to must be a telephone number of 10 to 15 digits or one e-mail address");
    // wholeAmount gives nothing for a value it rejects, so every failure reads as the one range
    // message.
    const auto amount = wholeAmount(request.value(mailquery::Amount));
    if (!amount)
        return refuse(refusal, makerrefusal::Amount,
                      "the amount must be a whole number of dollars from 1 to " + std::to_string(MaxAmount));
    order.amount = *amount;
    return order;
}

} // namespace vantor::maker
