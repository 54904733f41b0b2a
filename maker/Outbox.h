#pragma once

#include "maker/MailOrder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace vantor::maker {

// Where an order is on its way to the relay. An order is queued when taken; the sender marks it
// sending (committed) before it opens the SMTP transaction, ending (committed) just before the
// final "." of the message goes out, and sent as soon as the relay answers that "." with 250.
// Until "." has gone out the relay cannot have taken the message (an SMTP transaction without
// its end is dropped), so a sending order is safely sent again; once it has, only the relay's
// answer tells, so an order left ending, or whose answer never came, becomes unconfirmed and
// is never sent again by itself: the host decides (admin resend). A definite refusal (5xx) or
// an order tried past the give-up time becomes failed.
enum class OrderState
{
    Queued,
    Sending,
    Ending,
    Sent,
    Unconfirmed,
    Failed
};

std::string_view orderStateName(OrderState state);

// One row of the outbox.
struct OutboxEntry
{
    std::int64_t id = 0;
    MailKind kind = MailKind::Invitation;
    std::string recipient;
    std::string subject;
    std::string message;   // the whole mail, CRLF lines, sent unchanged on every attempt
    std::string messageId; // the Message-ID header of message
    OrderState state = OrderState::Queued;
    int attempts = 0;
    std::int64_t createdMs = 0;     // Unix time in milliseconds
    std::int64_t nextAttemptMs = 0; // when a queued order is due
    std::int64_t doneMs = 0;        // when it was sent, given up or left unconfirmed
    std::string lastError;
};

// What a mail page hands to the outbox. A lock box order names its drawer (box number + "/" +
// player id) and the hash of the drawer key it carries.
struct NewOrder
{
    MailKind kind = MailKind::Invitation;
    std::string recipient;
    std::string subject;
    std::string message;
    std::string messageId;
    std::string drawer;
    std::string drawerKeyHash;
};

// Limits checked in the same transaction that records an order, so that two requests at once
// cannot both slip under a limit. Every count is of orders of the new order's own kind, so each
// kind has a budget of its own and invitations can never spend the lock box's. A limit of 0 is
// no limit.
struct OrderLimits
{
    // Orders to one recipient (compared without case) within the window.
    int perRecipient = 0;
    std::int64_t perRecipientWindowMs = 24 * 3600 * 1000LL;
    // Orders of one drawer within the window.
    int perDrawer = 0;
    std::int64_t perDrawerWindowMs = 24 * 3600 * 1000LL;
    // Orders within the window.
    int total = 0;
    std::int64_t totalWindowMs = 3600 * 1000LL;
};

// Added, or why not: a limit (RecipientLimit, DrawerLimit, TotalLimit), a registration of a
// drawer that is registered with another key (DrawerTaken), a withdrawal whose drawer is not
// registered or was registered with another key (DrawerKey).
enum class AddOutcome
{
    Added,
    RecipientLimit,
    DrawerLimit,
    TotalLimit,
    DrawerTaken,
    DrawerKey
};

// A registered drawer: its name, the hash of its key and when it was registered.
struct DrawerEntry
{
    std::string drawer;
    std::string keyHash;
    std::int64_t registeredMs = 0;
};

// The outbox: a SQLite database "VantorMaker.db" in the data folder (WAL, every commit synced),
// shared by the mail pages, the sender thread and the admin command, also across processes. It
// also keeps the registered lock box drawers: the first registration of a drawer stores its key's
// hash in the same transaction as its order; a later registration must carry the same key, and a
// withdrawal is recorded only for a registered drawer and its key.
// Each call takes a connection of its own from a small pool (the pool's lock is never held
// during I/O); every change is one transaction, so the outbox stays consistent when the
// process is killed at any point. Throws std::runtime_error when the database fails.
class Outbox
{
public:
    static constexpr std::string_view FileName = "VantorMaker.db";

    explicit Outbox(const std::filesystem::path& dataFolder);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // Records a queued order due at once, unless a limit is reached or the drawer check fails;
    // id receives its number.
    AddOutcome add(const NewOrder& order, const OrderLimits& limits, std::int64_t nowMs,
                   std::int64_t* id = nullptr);

    // At the start of the sender: orders left sending go back to the queue, orders left ending
    // become unconfirmed, and every queued order is due now. Returns how many were changed.
    int recover(std::int64_t nowMs);
    // The queued order due first (at or before now), marked sending with one attempt more.
    std::optional<OutboxEntry> claimDue(std::int64_t nowMs);
    // When the next queued order is due, or nothing when none is queued.
    std::optional<std::int64_t> nextDueMs();

    void markEnding(std::int64_t id);
    void markSent(std::int64_t id, std::int64_t nowMs);
    void markRetry(std::int64_t id, std::int64_t nextAttemptMs, const std::string& error);
    void markFailed(std::int64_t id, std::int64_t nowMs, const std::string& error);
    void markUnconfirmed(std::int64_t id, std::int64_t nowMs, const std::string& error);

    // Every order, oldest first.
    std::vector<OutboxEntry> list();
    std::optional<OutboxEntry> find(std::int64_t id);
    // Puts an unconfirmed or failed order back into the queue (the admin's resend), due now.
    // False when there is no such order or it is in another state.
    bool requeue(std::int64_t id, std::int64_t nowMs);

    // The registered drawers, by name.
    std::vector<DrawerEntry> drawers();
    // Forgets a drawer (the host's answer to a player whose program lost its key), so that its
    // next registration is taken with a new key. False when it is not registered.
    bool releaseDrawer(const std::string& drawer);

private:
    class Connection;
    class Statement;
    sqlite3* take();
    void giveBack(sqlite3* db);
    void setState(std::int64_t id, OrderState state, std::int64_t doneMs, const std::string* error);

    std::filesystem::path m_file;
    std::mutex m_poolMutex;
    std::vector<sqlite3*> m_pool;
};

} // namespace vantor::maker
