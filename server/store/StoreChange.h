#pragma once

#include "server/store/StoredState.h"

#include <cstdint>
#include <string>
#include <variant>

namespace vantor::server {

// One change of the stored state. A batch of changes is applied in one transaction, so a
// movement of chips (balance to stack, stack to balance) is never half done.
namespace change {
struct AddAccount
{
    std::string prefix;
    SecretHash secretHash{};
};
struct SetRegistration
{
    StoredRegistration registration;
};
struct AddRoom
{
    std::string room;
};
struct SetTable
{
    StoredTable table;
};
struct AddToBalance
{
    std::string prefix;
    std::int64_t chips = 0;
};
struct AddPoints
{
    std::string prefix;
    std::int64_t points = 0;
};
// chips 0 removes the stack.
struct SetStack
{
    StoredStack stack;
};
struct AddBot
{
    StoredBot bot;
};
struct RemoveBot
{
    StoredBot bot;
};
struct AddIssued
{
    std::int64_t chips = 0;
};
struct SetAvatar
{
    std::string prefix;
};
} // namespace change

using StoreChange = std::variant<change::AddAccount, change::SetRegistration, change::AddRoom,
                                 change::SetTable, change::AddToBalance, change::AddPoints, change::SetStack,
                                 change::AddBot, change::RemoveBot, change::AddIssued, change::SetAvatar>;

} // namespace vantor::server
