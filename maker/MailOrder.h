#pragma once

#include "protocol/MailValues.h"
#include "server/http/HttpRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::maker {

// The three mail pages: an invitation to a friend, a lock box registration and a lock box
// withdrawal order (both mailed to the league).
enum class MailKind
{
    Invitation,
    LockBoxRegistration,
    Withdrawal
};

// "invitation", "registration", "withdrawal": the kind's name in the outbox and its listing.
std::string_view mailKindName(MailKind kind);
std::optional<MailKind> mailKindFromName(std::string_view name);

// One order as a mail page received it, every value checked by its rule (protocol/MailValues.h),
// so that none of them can add a header line or carry a link. An invitation fills the room
// directory and the names; the lock box pages fill the drawer (box number, nickname, player id,
// drawer key) and, by kind, the registrant's details or the payment.
struct MailOrder
{
    MailKind kind = MailKind::Invitation;
    std::string recipient;  // admin_emailto
    std::string sendToName; // sendto_name: the friend's name, or the league's addressee

    // An invitation.
    std::string roomDirectory; // admin_tablecode
    std::string ownName;       // admin_name

    // The drawer of a lock box order.
    std::string boxNumber; // admin_tablecode
    std::string nickname;
    std::string playerId;
    std::string drawerKey; // proves the drawer; never stored or mailed, only its hash is kept

    // A registration.
    std::string fullName;  // admin_name
    std::string birthDate; // "YYYY-MM-DD"
    std::string playerEmail;

    // A withdrawal.
    std::string zelleTo;
    std::int64_t amount = 0;

    // The drawer's name at the maker: box number + "/" + player id (one player of one room).
    std::string drawer() const { return boxNumber + "/" + playerId; }
};

// Characters of a registrant's full name: a first, a middle and a last name with blanks between.
inline constexpr std::size_t FullNameCharacters = 3 * mailvalue::NameCharacters + 2;

// Why a page refused the values: a word of makerrefusal:: and a sentence for a person.
struct OrderRefusal
{
    std::string_view code;
    std::string message;
};

// Reads a mail page's query into an order of the kind; today is the maker's date (the birth date
// must make the registrant at least mailvalue::MinimumAge). Nothing, with the refusal set, when
// a value breaks its rule; values of other kinds are ignored.
std::optional<MailOrder> readMailOrder(MailKind kind, const server::HttpRequest& request,
                                       const mailvalue::Date& today, OrderRefusal& refusal);

} // namespace vantor::maker
