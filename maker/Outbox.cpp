/*
 * Keeps the mail orders and the registered lock box drawers in one SQLite file in the data folder,
 * and moves each order through its states. add() checks the drawer key and the budgets and queues
 * an order in one immediate transaction. claimDue() gives the earliest due order to the sender,
 * the mark calls record how its delivery went, and recover() settles orders left in sending or
 * ending. Each call borrows a pooled connection and returns it when done.
 */
#include "maker/Outbox.h"

#include <sqlite3.h>

#include <stdexcept>

namespace vantor::maker {

namespace {

// The position of each name must match its OrderState value, since both orderStateName and
// stateFromName convert by index. These names are what the state column stores.
constexpr std::string_view StateNames[] = {"queued", "sending", "ending", "sent", "unconfirmed", "failed"};

OrderState stateFromName(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(StateNames); ++i)
        if (StateNames[i] == name) return static_cast<OrderState>(i);
    // An unknown name in the state column is reported as failed by list() and find().
    return OrderState::Failed;
}

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Every database failure becomes a runtime_error carrying SQLite's message. A Connection on the
// stack then rolls back its open transaction.
[[noreturn]] void fail(sqlite3* db, std::string_view what)
{
    throw std::runtime_error("outbox: " + std::string(what) + ": " +
                             (db ? sqlite3_errmsg(db) : "no database"));
}

void exec(sqlite3* db, const char* sql)
{
    // Runs a whole script, which may hold several statements, as Schema does. Any rows it returns
    // are ignored.
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, sql);
}

// message_id is UNIQUE, so a second order with the same message id fails its insert and add()
// throws. done_ms stays 0 until an order is settled.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS outbox ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " kind TEXT NOT NULL,"
    " recipient TEXT NOT NULL,"
    " recipient_key TEXT NOT NULL,"
    " subject TEXT NOT NULL,"
    " message TEXT NOT NULL,"
    " message_id TEXT NOT NULL UNIQUE,"
    " state TEXT NOT NULL,"
    " attempts INTEGER NOT NULL DEFAULT 0,"
    " created_ms INTEGER NOT NULL,"
    " next_attempt_ms INTEGER NOT NULL,"
    " done_ms INTEGER NOT NULL DEFAULT 0,"
    " last_error TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS outbox_due ON outbox(state, next_attempt_ms);"
    "CREATE INDEX IF NOT EXISTS outbox_recipient ON outbox(recipient_key, created_ms);"
    "CREATE INDEX IF NOT EXISTS outbox_created ON outbox(created_ms);"
    "CREATE TABLE IF NOT EXISTS drawers ("
    " drawer TEXT PRIMARY KEY,"
    " key_hash TEXT NOT NULL,"
    " registered_ms INTEGER NOT NULL);";

// Columns added after the first outboxes were made; each is added to an older outbox at start.
constexpr std::pair<const char*, const char*> AddedColumns[] = {
    {"drawer", "ALTER TABLE outbox ADD COLUMN drawer TEXT NOT NULL DEFAULT ''"},
};

// These indexes are created after the added columns, because outbox_drawer indexes a column that
// an older outbox only gains through AddedColumns.
constexpr const char* AddedIndexes =
    "CREATE INDEX IF NOT EXISTS outbox_kind ON outbox(kind, created_ms);"
    "CREATE INDEX IF NOT EXISTS outbox_drawer ON outbox(drawer, kind, created_ms);";

// Compares two hashes in a time that does not depend on where they differ.
bool sameHash(std::string_view a, std::string_view b)
{
    // A length mismatch sets difference to 1 before the loop. The loop then ORs in the XOR of
    // every byte pair over the shorter length and never stops early, so comparing "ab" with "abc"
    // gives 1, which means false.
    unsigned difference = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    return difference == 0;
}

constexpr const char* Columns =
    "id, kind, recipient, subject, message, message_id, state, attempts, created_ms,"
    " next_attempt_ms, done_ms, last_error";

} // namespace

// Indexes StateNames by the enum's value, so state must be one of the six listed states.
std::string_view orderStateName(OrderState state)
{
    return StateNames[static_cast<std::size_t>(state)];
}

// A prepared statement, finalized on destruction.
class Outbox::Statement
{
public:
    // A failed prepare throws from the constructor, so the destructor never runs for that
    // statement.
    Statement(sqlite3* db, const std::string& sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK) fail(db, "prepare");
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::string_view text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string, such as the lowered
        // key, may end before the statement runs.
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, std::int64_t value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    // Returns true for each row and false at the end. Any other code throws, so a caller that
    // reads one row must check the result first.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(m_db, "step");
    }
    void run()
    {
        while (step()) {
        }
    }
    std::string text(int column) const
    {
        const auto* data = sqlite3_column_text(m_statement, column);
        // A NULL column gives an empty string. The byte count is read after the text, so the
        // length matches the text that was returned.
        return data ? std::string(reinterpret_cast<const char*>(data),
                                  static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                    : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_statement, column); }

    OutboxEntry entry() const
    {
        OutboxEntry entry;
        entry.id = integer(0);
        // A kind name that mailKindFromName does not know is read as Invitation.
        entry.kind = mailKindFromName(text(1)).value_or(MailKind::Invitation);
        entry.recipient = text(2);
        entry.subject = text(3);
        entry.message = text(4);
        entry.messageId = text(5);
        entry.state = stateFromName(text(6));
        entry.attempts = static_cast<int>(integer(7));
        entry.createdMs = integer(8);
        entry.nextAttemptMs = integer(9);
        entry.doneMs = integer(10);
        entry.lastError = text(11);
        return entry;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// A pooled connection for one call; a transaction left open by an exception is rolled back.
class Outbox::Connection
{
public:
    explicit Connection(Outbox& outbox) : m_outbox(outbox), m_db(outbox.take()) {}
    ~Connection()
    {
        // The rollback happens before the handle goes back to the pool, so the next borrower never
        // finds a transaction already open.
        if (m_inTransaction) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_outbox.giveBack(m_db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return m_db; }
    void begin()
    {
        // IMMEDIATE takes the write lock at once, so two add() calls cannot both count the same
        // budget and then both insert. The second call waits for up to the busy timeout.
        exec(m_db, "BEGIN IMMEDIATE");
        m_inTransaction = true;
    }
    void commit()
    {
        exec(m_db, "COMMIT");
        m_inTransaction = false;
    }

private:
    Outbox& m_outbox;
    sqlite3* m_db;
    bool m_inTransaction = false;
};

// Creates or upgrades the database in one transaction, in this order: tables, then missing
// columns, then the indexes that need those columns.
Outbox::Outbox(const std::filesystem::path& dataFolder) : m_file(dataFolder / FileName)
{
    Connection connection(*this);
    connection.begin();
    exec(connection.db(), Schema);
    for (const auto& [column, alter] : AddedColumns) {
        // A count of 0 means this older outbox still lacks the column, so it is added.
        Statement present(connection.db(), "SELECT COUNT(*) FROM pragma_table_info('outbox') WHERE name = ?");
        present.bind(1, std::string_view(column));
        if (present.step() && present.integer(0) == 0) exec(connection.db(), alter);
    }
    exec(connection.db(), AddedIndexes);
    connection.commit();
}

Outbox::~Outbox()
{
    for (sqlite3* db : m_pool)
        sqlite3_close(db);
}

// Reuses the connection that was returned last, if there is one. Otherwise it opens a new
// connection outside the lock, so a slow open does not hold up other threads.
sqlite3* Outbox::take()
{
    {
        std::lock_guard lock(m_poolMutex);
        if (!m_pool.empty()) {
            sqlite3* db = m_pool.back();
            m_pool.pop_back();
            return db;
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // On failure sqlite3_open_v2 may still hand back a handle that carries the error message,
        // and that handle must still be closed.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("outbox: cannot open " + m_file.string() + ": " + message);
    }
    try {
        // A busy connection waits up to 10 seconds for another's lock. WAL lets readers continue
        // while a write is in progress, and synchronous=FULL makes each commit wait until the data
        // is synced to disk.
        sqlite3_busy_timeout(db, 10000);
        exec(db, "PRAGMA journal_mode=WAL");
        exec(db, "PRAGMA synchronous=FULL");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

void Outbox::giveBack(sqlite3* db)
{
    std::lock_guard lock(m_poolMutex);
    // At most 8 idle connections are kept, and any extra is closed.
    if (m_pool.size() < 8) {
        m_pool.push_back(db);
        return;
    }
    sqlite3_close(db);
}

// The drawer checks come first, then the budgets, and nothing is written unless every check
// passes. An early return leaves the transaction open, and the Connection rolls it back.
AddOutcome Outbox::add(const NewOrder& order, const OrderLimits& limits, std::int64_t nowMs, std::int64_t* id)
{
    Connection connection(*this);
    connection.begin();
    const std::string key = lowerAscii(order.recipient);
    const std::string_view kind = mailKindName(order.kind);
    bool newDrawer = false;
    if (order.kind != MailKind::Invitation) {
        Statement drawer(connection.db(), "SELECT key_hash FROM drawers WHERE drawer = ?");
        drawer.bind(1, order.drawer);
        const bool registered = drawer.step();
        const bool sameKey = registered && sameHash(drawer.text(0), order.drawerKeyHash);
        // A withdrawal needs a registered drawer whose hash matches. A registration for a drawer
        // held under another key is refused, while a registration under the same key goes on to
        // the budgets without inserting the drawer again.
        if (order.kind == MailKind::Withdrawal && !sameKey) return AddOutcome::DrawerKey;
        if (order.kind == MailKind::LockBoxRegistration && registered && !sameKey)
            return AddOutcome::DrawerTaken;
        newDrawer = !registered;
    }
    // Example: at nowMs 10,000,000 with a one-hour window of 3,600,000, only orders created after
    // 6,400,000 count. The value is bound as the third parameter only when it is not empty.
    const auto countOf = [&](const char* sql, std::string_view value, std::int64_t windowMs) {
        Statement count(connection.db(), sql);
        count.bind(1, kind).bind(2, nowMs - windowMs);
        if (!value.empty()) count.bind(3, value);
        return count.step() ? count.integer(0) : 0;
    };
    // A limit of 0 or less turns that budget off. With perRecipient set to 3 and three invitations
    // to the address already in the window, the fourth returns RecipientLimit.
    if (limits.perRecipient > 0 &&
        countOf("SELECT COUNT(*) FROM outbox WHERE kind = ? AND created_ms > ? AND recipient_key = ?", key,
                limits.perRecipientWindowMs) >= limits.perRecipient)
        return AddOutcome::RecipientLimit;
    if (limits.perDrawer > 0 && !order.drawer.empty() &&
        countOf("SELECT COUNT(*) FROM outbox WHERE kind = ? AND created_ms > ? AND drawer = ?", order.drawer,
                limits.perDrawerWindowMs) >= limits.perDrawer)
        return AddOutcome::DrawerLimit;
    if (limits.total > 0 && countOf("SELECT COUNT(*) FROM outbox WHERE kind = ? AND created_ms > ?", {},
                                    limits.totalWindowMs) >= limits.total)
        return AddOutcome::TotalLimit;
    // The drawer is recorded only after every budget passes, so a refused registration leaves the
    // drawer free.
    if (newDrawer) {
        Statement insert(connection.db(),
                         "INSERT INTO drawers (drawer, key_hash, registered_ms) VALUES (?, ?, ?)");
        insert.bind(1, order.drawer).bind(2, order.drawerKeyHash).bind(3, nowMs).run();
    }
    Statement insert(
        connection.db(),
        "INSERT INTO outbox (kind, recipient, recipient_key, subject, message, message_id, state,"
        " created_ms, next_attempt_ms, drawer) VALUES (?, ?, ?, ?, ?, ?, 'queued', ?, ?, ?)");
    insert.bind(1, kind)
        .bind(2, order.recipient)
        .bind(3, key)
        .bind(4, order.subject)
        .bind(5, order.message)
        .bind(6, order.messageId)
        .bind(7, nowMs)
        .bind(8, nowMs)
        .bind(9, order.drawer)
        .run();
    // The id is read before the commit and on the same connection, so it is the id of this insert.
    if (id) *id = sqlite3_last_insert_rowid(connection.db());
    connection.commit();
    return AddOutcome::Added;
}

// An order in ending had its whole message sent but no answer recorded, so it may already have
// been delivered. It is marked unconfirmed instead of queued. An order in sending had not got that
// far, so it is queued again.
int Outbox::recover(std::int64_t nowMs)
{
    Connection connection(*this);
    connection.begin();
    Statement unconfirmed(
        connection.db(),
        "UPDATE outbox SET state = 'unconfirmed', done_ms = ?, last_error = ? WHERE state = 'ending'");
    unconfirmed.bind(1, nowMs)
        .bind(2, "the program stopped after the end of the message went out, before the relay's answer")
        .run();
    // The count covers only the two state updates; the rescheduling below is not counted.
    int changed = sqlite3_changes(connection.db());
    Statement requeue(connection.db(), "UPDATE outbox SET state = 'queued' WHERE state = 'sending'");
    requeue.run();
    changed += sqlite3_changes(connection.db());
    // Queued orders waiting out a retry delay become due now, so after a restart they are tried at
    // once.
    Statement due(connection.db(),
                  "UPDATE outbox SET next_attempt_ms = ? WHERE state = 'queued' AND next_attempt_ms > ?");
    due.bind(1, nowMs).bind(2, nowMs).run();
    connection.commit();
    return changed;
}

// Selecting and claiming happen in one immediate transaction, so two senders cannot claim the same
// order. Orders go out by next_attempt_ms, with ties broken by id, and attempts is counted at
// claim time.
std::optional<OutboxEntry> Outbox::claimDue(std::int64_t nowMs)
{
    Connection connection(*this);
    connection.begin();
    Statement select(connection.db(), std::string("SELECT ") + Columns +
                                          " FROM outbox WHERE state = 'queued' AND next_attempt_ms <= ?"
                                          " ORDER BY next_attempt_ms, id LIMIT 1");
    select.bind(1, nowMs);
    if (!select.step()) return std::nullopt;
    OutboxEntry entry = select.entry();
    Statement claim(connection.db(),
                    "UPDATE outbox SET state = 'sending', attempts = attempts + 1 WHERE id = ?");
    claim.bind(1, entry.id).run();
    connection.commit();
    entry.state = OrderState::Sending;
    entry.attempts += 1;
    return entry;
}

// MIN over no rows is NULL, so the count is what tells an empty queue apart. A returned time in
// the past means an order is already due.
std::optional<std::int64_t> Outbox::nextDueMs()
{
    Connection connection(*this);
    Statement select(connection.db(),
                     "SELECT COUNT(*), MIN(next_attempt_ms) FROM outbox WHERE state = 'queued'");
    if (!select.step() || select.integer(0) == 0) return std::nullopt;
    return select.integer(1);
}

// With a null error, last_error keeps its old value, and the id moves to the third parameter.
void Outbox::setState(std::int64_t id, OrderState state, std::int64_t doneMs, const std::string* error)
{
    Connection connection(*this);
    Statement update(connection.db(),
                     error ? "UPDATE outbox SET state = ?, done_ms = ?, last_error = ? WHERE id = ?"
                           : "UPDATE outbox SET state = ?, done_ms = ? WHERE id = ?");
    update.bind(1, orderStateName(state)).bind(2, doneMs);
    if (error)
        update.bind(3, *error).bind(4, id);
    else
        update.bind(3, id);
    update.run();
}

void Outbox::markEnding(std::int64_t id)
{
    setState(id, OrderState::Ending, 0, nullptr);
}

void Outbox::markSent(std::int64_t id, std::int64_t nowMs)
{
    // Passing an empty error clears last_error when the order is marked sent.
    const std::string none;
    setState(id, OrderState::Sent, nowMs, &none);
}

void Outbox::markFailed(std::int64_t id, std::int64_t nowMs, const std::string& error)
{
    setState(id, OrderState::Failed, nowMs, &error);
}

void Outbox::markUnconfirmed(std::int64_t id, std::int64_t nowMs, const std::string& error)
{
    setState(id, OrderState::Unconfirmed, nowMs, &error);
}

// attempts keeps the value that claimDue() raised, and the caller computes the backoff in
// nextAttemptMs.
void Outbox::markRetry(std::int64_t id, std::int64_t nextAttemptMs, const std::string& error)
{
    Connection connection(*this);
    Statement update(connection.db(),
                     "UPDATE outbox SET state = 'queued', next_attempt_ms = ?, last_error = ? WHERE id = ?");
    update.bind(1, nextAttemptMs).bind(2, error).bind(3, id).run();
}

std::vector<OutboxEntry> Outbox::list()
{
    Connection connection(*this);
    Statement select(connection.db(), std::string("SELECT ") + Columns + " FROM outbox ORDER BY id");
    std::vector<OutboxEntry> entries;
    while (select.step())
        entries.push_back(select.entry());
    return entries;
}

std::optional<OutboxEntry> Outbox::find(std::int64_t id)
{
    Connection connection(*this);
    Statement select(connection.db(), std::string("SELECT ") + Columns + " FROM outbox WHERE id = ?");
    select.bind(1, id);
    if (!select.step()) return std::nullopt;
    return select.entry();
}

// Only unconfirmed or failed orders can be queued again. The result is false for an unknown id or
// any other state, and attempts is not reset.
bool Outbox::requeue(std::int64_t id, std::int64_t nowMs)
{
    Connection connection(*this);
    Statement update(connection.db(), "UPDATE outbox SET state = 'queued', next_attempt_ms = ?, done_ms = 0"
                                      " WHERE id = ? AND state IN ('unconfirmed', 'failed')");
    update.bind(1, nowMs).bind(2, id).run();
    return sqlite3_changes(connection.db()) == 1;
}

std::vector<DrawerEntry> Outbox::drawers()
{
    Connection connection(*this);
    Statement select(connection.db(), "SELECT drawer, key_hash, registered_ms FROM drawers ORDER BY drawer");
    std::vector<DrawerEntry> entries;
    while (select.step())
        entries.push_back({select.text(0), select.text(1), select.integer(2)});
    return entries;
}

// Only the drawer row is deleted. The drawer's past orders remain and still count toward its
// per-drawer budget, and the next registration may take the drawer under any key.
bool Outbox::releaseDrawer(const std::string& drawer)
{
    Connection connection(*this);
    Statement remove(connection.db(), "DELETE FROM drawers WHERE drawer = ?");
    remove.bind(1, drawer).run();
    return sqlite3_changes(connection.db()) == 1;
}

} // namespace vantor::maker
