/*
 * Implements RoomStore on one SQLite connection that m_mutex guards. The constructor opens or
 * creates the database in the folder and creates any tables that are missing. Each store operation
 * takes the mutex before it touches the connection, and batches and the stack return run inside
 * BEGIN IMMEDIATE transactions that are rolled back on any exception. The nested Statement class
 * prepares SQL, binds values, steps rows and reads columns, throwing runtime_error on SQLite
 * errors. queueCommand() stores an admin command, pendingCommands() and finishCommand() let the
 * server run it, and commandResult() hands the answer back once.
 */
#include "server/store/SqliteRoomStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace vantor::server {

// A prepared statement with bound values, finalized on destruction.
class SqliteRoomStore::Statement
{
public:
    // A length of -1 makes SQLite read the SQL up to its terminating NUL; if preparing fails, the
    // connection's message is thrown and no statement is kept.
    Statement(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string, such as the joined
        // arguments in queueCommand(), can be bound.
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, std::int64_t value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement& bind(int index, const SecretHash& hash)
    {
        sqlite3_bind_blob(m_statement, index, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while there is a row to read.
    bool step()
    {
        // Any result other than a row or done is thrown, including SQLITE_BUSY once the busy
        // timeout has run out, so callers inside a transaction reach their rollback.
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(m_db));
    }
    // Steps until done for statements whose rows are not read, such as INSERT, UPDATE and DELETE.
    void run()
    {
        while (step()) {
        }
    }
    std::string text(int column) const
    {
        // A NULL column reads as an empty string; the byte count is taken after the text call, so
        // the length matches the text returned.
        const auto* data = sqlite3_column_text(m_statement, column);
        return data ? std::string(reinterpret_cast<const char*>(data),
                                  static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                    : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    SecretHash hash(int column) const
    {
        // A NULL blob, or one whose size differs from SecretHash, leaves the result
        // value-initialized instead of copying part of it.
        SecretHash out{};
        const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        if (data && size == static_cast<int>(out.size())) std::copy(data, data + size, out.begin());
        return out;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

SqliteRoomStore::SqliteRoomStore(const std::filesystem::path& folder)
{
    std::error_code error;
    // Errors from creating the folder are ignored here; if the folder is still missing, the open
    // below fails and throws.
    std::filesystem::create_directories(folder, error);
    const auto file = (folder / FileName).string();
    // FULLMUTEX puts the connection in serialized mode; the class mutex still groups the
    // statements of one operation, such as a whole transaction.
    if (sqlite3_open_v2(file.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open may still leave a handle, which has to be closed; no handle at all means
        // SQLite could not allocate one.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open the store " + file + ": " + message);
    }
    // Waits up to 5000 ms for a lock held by another connection to the same file before a step
    // fails with SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    // WAL lets readers go on while a write is in progress; with WAL, synchronous=NORMAL syncs at
    // checkpoints rather than at each commit.
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    // Foreign keys are enabled per connection, so registrations and stacks must name an existing
    // account prefix, and an AddAccount has to come before them in a batch.
    exec("PRAGMA foreign_keys=ON");
    exec("CREATE TABLE IF NOT EXISTS accounts(prefix TEXT PRIMARY KEY, secret BLOB NOT NULL,"
         " balance INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0,"
         " avatar INTEGER NOT NULL DEFAULT 0)");
    exec("CREATE TABLE IF NOT EXISTS rooms(code TEXT PRIMARY KEY)");
    exec("CREATE TABLE IF NOT EXISTS registrations(prefix TEXT NOT NULL REFERENCES accounts(prefix),"
         " room TEXT NOT NULL, nickname TEXT NOT NULL, credential BLOB NOT NULL, PRIMARY KEY(prefix, room))");
    exec("CREATE TABLE IF NOT EXISTS tables(room TEXT NOT NULL, position INTEGER NOT NULL,"
         " description TEXT NOT NULL, PRIMARY KEY(room, position))");
    exec("CREATE TABLE IF NOT EXISTS stacks(prefix TEXT NOT NULL REFERENCES accounts(prefix), room TEXT NOT "
         "NULL,"
         " position INTEGER NOT NULL, chips INTEGER NOT NULL, PRIMARY KEY(prefix, room, position))");
    exec("CREATE TABLE IF NOT EXISTS bots(room TEXT NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL,"
         " PRIMARY KEY(room, position, name))");
    exec("CREATE TABLE IF NOT EXISTS ledger(name TEXT PRIMARY KEY, amount INTEGER NOT NULL)");
    // Seeds the issued counter once; AddIssued only updates this row, and later opens leave its
    // amount as it is.
    exec("INSERT OR IGNORE INTO ledger(name, amount) VALUES('issued', 0)");
    exec("CREATE TABLE IF NOT EXISTS commands(id INTEGER PRIMARY KEY AUTOINCREMENT, arguments TEXT NOT NULL,"
         " done INTEGER NOT NULL DEFAULT 0, exit_code INTEGER NOT NULL DEFAULT 0, output TEXT NOT NULL "
         "DEFAULT '')");
}

SqliteRoomStore::~SqliteRoomStore()
{
    sqlite3_close(m_db);
}

void SqliteRoomStore::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("store: " + text);
    }
}

// BEGIN IMMEDIATE takes the write lock first, so the count and the update see the same rows. For
// example, stacks of 50 and 30 under one prefix add 80 to that balance and count as 2. COALESCE
// gives 0 to accounts that have no stack.
int SqliteRoomStore::returnStacks()
{
    std::lock_guard lock(m_mutex);
    exec("BEGIN IMMEDIATE");
    try {
        int count = 0;
        {
            Statement rows(m_db, "SELECT COUNT(*) FROM stacks");
            if (rows.step()) count = static_cast<int>(rows.integer(0));
        }
        exec("UPDATE accounts SET balance = balance + (SELECT COALESCE(SUM(chips), 0) FROM stacks"
             " WHERE stacks.prefix = accounts.prefix)");
        exec("DELETE FROM stacks");
        exec("COMMIT");
        return count;
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int SqliteRoomStore::removeOrphanAccounts()
{
    std::lock_guard lock(m_mutex);
    // Runs as one statement without an explicit transaction; sqlite3_changes then reports the rows
    // that this DELETE removed.
    exec("DELETE FROM accounts WHERE balance = 0 AND points = 0 AND avatar = 0"
         " AND NOT EXISTS (SELECT 1 FROM registrations WHERE registrations.prefix = accounts.prefix)"
         " AND NOT EXISTS (SELECT 1 FROM stacks WHERE stacks.prefix = accounts.prefix)");
    return sqlite3_changes(m_db);
}

StoredState SqliteRoomStore::load()
{
    std::lock_guard lock(m_mutex);
    StoredState state;
    // Accounts, rooms, tables and bots come back in a fixed order; registrations and stacks come
    // back in whatever order SQLite returns them.
    Statement accounts(m_db, "SELECT prefix, secret, balance, points, avatar FROM accounts ORDER BY prefix");
    while (accounts.step())
        state.accounts.push_back({accounts.text(0), accounts.hash(1), accounts.integer(2),
                                  accounts.integer(3), accounts.integer(4) != 0});
    Statement registrations(m_db, "SELECT prefix, room, nickname, credential FROM registrations");
    while (registrations.step())
        state.registrations.push_back(
            {registrations.text(0), registrations.text(1), registrations.text(2), registrations.hash(3)});
    Statement rooms(m_db, "SELECT code FROM rooms ORDER BY code");
    while (rooms.step())
        state.rooms.push_back(rooms.text(0));
    Statement tables(m_db, "SELECT room, position, description FROM tables ORDER BY room, position");
    while (tables.step())
        state.tables.push_back({tables.text(0), static_cast<int>(tables.integer(1)), tables.text(2)});
    Statement stacks(m_db, "SELECT prefix, room, position, chips FROM stacks");
    while (stacks.step())
        state.stacks.push_back(
            {stacks.text(0), stacks.text(1), static_cast<int>(stacks.integer(2)), stacks.integer(3)});
    // Bots are read in rowid order, which is the order they were inserted.
    Statement bots(m_db, "SELECT room, position, name FROM bots ORDER BY rowid");
    while (bots.step())
        state.bots.push_back({bots.text(0), static_cast<int>(bots.integer(1)), bots.text(2)});
    Statement issued(m_db, "SELECT amount FROM ledger WHERE name = 'issued'");
    // If the issued row were missing, chipsIssued would keep its default in StoredState.
    if (issued.step()) state.chipsIssued = issued.integer(0);
    return state;
}

void SqliteRoomStore::applyOne(const StoreChange& item)
{
    // Dispatches on the variant's type at compile time; a change type that matches no branch
    // writes nothing.
    std::visit(
        [this](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, change::AddAccount>) {
                // Inserting an existing prefix violates the primary key and throws, which rolls
                // back the whole batch.
                Statement(m_db, "INSERT INTO accounts(prefix, secret) VALUES(?, ?)")
                    .bind(1, c.prefix)
                    .bind(2, c.secretHash)
                    .run();
            } else if constexpr (std::is_same_v<T, change::SetRegistration>) {
                Statement(m_db, "INSERT OR REPLACE INTO registrations(prefix, room, nickname, credential)"
                                " VALUES(?, ?, ?, ?)")
                    .bind(1, c.registration.prefix)
                    .bind(2, c.registration.room)
                    .bind(3, c.registration.nickname)
                    .bind(4, c.registration.credentialHash)
                    .run();
            } else if constexpr (std::is_same_v<T, change::AddRoom>) {
                Statement(m_db, "INSERT OR IGNORE INTO rooms(code) VALUES(?)").bind(1, c.room).run();
            } else if constexpr (std::is_same_v<T, change::SetTable>) {
                Statement(m_db, "INSERT OR REPLACE INTO tables(room, position, description) VALUES(?, ?, ?)")
                    .bind(1, c.table.room)
                    .bind(2, std::int64_t{c.table.position})
                    .bind(3, c.table.description)
                    .run();
            } else if constexpr (std::is_same_v<T, change::AddToBalance>) {
                // An unknown prefix updates no row and raises no error; the same holds for
                // AddPoints and SetAvatar.
                Statement(m_db, "UPDATE accounts SET balance = balance + ? WHERE prefix = ?")
                    .bind(1, c.chips)
                    .bind(2, c.prefix)
                    .run();
            } else if constexpr (std::is_same_v<T, change::AddPoints>) {
                Statement(m_db, "UPDATE accounts SET points = points + ? WHERE prefix = ?")
                    .bind(1, c.points)
                    .bind(2, c.prefix)
                    .run();
            } else if constexpr (std::is_same_v<T, change::SetStack>) {
                // A zero stack deletes its row, so the stacks table holds only nonzero stacks,
                // which returnStacks() later pays back.
                if (c.stack.chips == 0) {
                    Statement(m_db, "DELETE FROM stacks WHERE prefix = ? AND room = ? AND position = ?")
                        .bind(1, c.stack.prefix)
                        .bind(2, c.stack.room)
                        .bind(3, std::int64_t{c.stack.position})
                        .run();
                } else {
                    Statement(
                        m_db,
                        "INSERT OR REPLACE INTO stacks(prefix, room, position, chips) VALUES(?, ?, ?, ?)")
                        .bind(1, c.stack.prefix)
                        .bind(2, c.stack.room)
                        .bind(3, std::int64_t{c.stack.position})
                        .bind(4, c.stack.chips)
                        .run();
                }
            } else if constexpr (std::is_same_v<T, change::AddBot>) {
                // A duplicate (room, position, name) is ignored, so adding the same bot twice
                // keeps a single row.
                Statement(m_db, "INSERT OR IGNORE INTO bots(room, position, name) VALUES(?, ?, ?)")
                    .bind(1, c.bot.room)
                    .bind(2, std::int64_t{c.bot.position})
                    .bind(3, c.bot.name)
                    .run();
            } else if constexpr (std::is_same_v<T, change::RemoveBot>) {
                Statement(m_db, "DELETE FROM bots WHERE room = ? AND position = ? AND name = ?")
                    .bind(1, c.bot.room)
                    .bind(2, std::int64_t{c.bot.position})
                    .bind(3, c.bot.name)
                    .run();
            } else if constexpr (std::is_same_v<T, change::AddIssued>) {
                Statement(m_db, "UPDATE ledger SET amount = amount + ? WHERE name = 'issued'")
                    .bind(1, c.chips)
                    .run();
            } else if constexpr (std::is_same_v<T, change::SetAvatar>) {
                Statement(m_db, "UPDATE accounts SET avatar = 1 WHERE prefix = ?").bind(1, c.prefix).run();
            }
        },
        item);
}

void SqliteRoomStore::apply(const std::vector<StoreChange>& batch)
{
    // An empty batch returns without taking the mutex or starting a transaction.
    if (batch.empty()) return;
    std::lock_guard lock(m_mutex);
    exec("BEGIN IMMEDIATE");
    try {
        // The first change that throws stops the loop, and the rollback drops the changes that
        // were applied before it.
        for (const auto& item : batch)
            applyOne(item);
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

namespace {

// Arguments travel as one text, each ended by a NUL-free unit separator.
constexpr char Separator = '\x1f';

// Every argument is followed by the separator: {"a", ""} becomes "a", separator, separator, so
// empty arguments survive, and an empty list becomes an empty text.
std::string joinArguments(const std::vector<std::string>& arguments)
{
    std::string out;
    for (const auto& argument : arguments)
        out += argument + Separator;
    return out;
}

std::vector<std::string> splitArguments(const std::string& text)
{
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        // Each separator closes one argument; text after the last separator is dropped, and joined
        // text never has any.
        if (c == Separator) {
            out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return out;
}

} // namespace

std::int64_t SqliteRoomStore::queueCommand(const std::vector<std::string>& arguments)
{
    std::lock_guard lock(m_mutex);
    Statement(m_db, "INSERT INTO commands(arguments) VALUES(?)").bind(1, joinArguments(arguments)).run();
    // The id is read while the mutex is still held, so no other insert through this object can
    // come in between; AUTOINCREMENT never reuses an id.
    return sqlite3_last_insert_rowid(m_db);
}

std::vector<QueuedCommand> SqliteRoomStore::pendingCommands()
{
    std::lock_guard lock(m_mutex);
    std::vector<QueuedCommand> out;
    // Only commands not yet finished are returned, oldest id first.
    Statement rows(m_db, "SELECT id, arguments FROM commands WHERE done = 0 ORDER BY id");
    while (rows.step())
        out.push_back({rows.integer(0), splitArguments(rows.text(1))});
    return out;
}

void SqliteRoomStore::finishCommand(std::int64_t id, int exitCode, const std::string& output)
{
    std::lock_guard lock(m_mutex);
    Statement(m_db, "UPDATE commands SET done = 1, exit_code = ?, output = ? WHERE id = ?")
        .bind(1, std::int64_t{exitCode})
        .bind(2, output)
        .bind(3, id)
        .run();
}

std::optional<std::pair<int, std::string>> SqliteRoomStore::commandResult(std::int64_t id)
{
    std::lock_guard lock(m_mutex);
    Statement row(m_db, "SELECT done, exit_code, output FROM commands WHERE id = ?");
    row.bind(1, id);
    // None when the id is unknown or the command is not done yet. A finished result is deleted
    // once it is read, so it is handed out only once.
    if (!row.step() || row.integer(0) == 0) return std::nullopt;
    const auto result = std::make_pair(static_cast<int>(row.integer(1)), row.text(2));
    Statement(m_db, "DELETE FROM commands WHERE id = ?").bind(1, id).run();
    return result;
}

} // namespace vantor::server
