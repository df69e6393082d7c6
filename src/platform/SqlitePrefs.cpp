/*
 * Keeps preferences in a SQLite file beside a full copy in memory. Open makes the folder and the
 * connection, then Prepare checks the file, loads its rows into values_ and prepares the statement
 * that Write uses. The object is handed out only when all of that worked, so Write can count on
 * the statement being there.
 */
#include "SqlitePrefs.h"

#include <sqlite3.h>

#include <filesystem>

namespace pd {

namespace {
// SQLite leaves the handle null only when it could not allocate one.
std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }
}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = "cannot create the save folder " + file.parent_path().string() + ": " + ec.message();
            return nullptr;
        }
    }
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        error = "the save " + path + " is not a file";
        return nullptr;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = "cannot open the save " + path + ": " + Message(db);
        // A failed open can still leave a handle that has to be closed; closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to two seconds for another connection's lock instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    // From here the object owns the connection, so a failing Prepare closes it through the
    // destructor.
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(db, path));
    if (!prefs->Prepare(error)) return nullptr;
    return prefs;
}

SqlitePrefs::SqlitePrefs(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqlitePrefs::~SqlitePrefs() {
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

bool SqlitePrefs::Prepare(std::string& error) {
    // Look before touching: a file that is not a database, or is damaged, is left alone.
    auto fail = [&](const std::string& what) {
        error = "the save " + path_ + " " + what + "; it was left untouched";
        return false;
    };
    sqlite3_stmt* st = nullptr;
    // The check answers with a single row saying ok, or with the problems it found, of which the
    // first is reported.
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return fail("cannot be read (" + Message(db_) + ")");
    int rc = sqlite3_step(st);
    // Copied into a string before finalising, which frees the column's memory.
    const std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(st, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail("cannot be read (" + Message(db_) + ")");
    if (verdict != "ok") return fail("is damaged (" + verdict + ")");

    int tables = 0;
    bool hasPrefs = false;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) != SQLITE_OK)
        return fail("cannot be read (" + Message(db_) + ")");
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++tables;
        const unsigned char* name = sqlite3_column_text(st, 0);
        if (name && std::string(reinterpret_cast<const char*>(name)) == "prefs") hasPrefs = true;
    }
    sqlite3_finalize(st);
    // A new file has no tables and passes, to be given one below. A single table under another
    // name, with no prefs beside it, is enough to refuse the file.
    if (tables > 0 && !hasPrefs) return fail("is a database of something else");

    if (!hasPrefs) {
        // The value column has no declared type, so integers stay integers and text stays text.
        if (sqlite3_exec(db_, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail("cannot be written (" + Message(db_) + ")");
    }
    // The results of both settings are ignored, since the store also works in SQLite's default
    // modes.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // Under WAL this skips the disk sync at each commit: the database stays consistent, but a
    // power cut may lose the latest writes.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);

    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return fail("has an unexpected layout (" + Message(db_) + ")");
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(st, 0);
        if (!key) continue;
        const std::string k(reinterpret_cast<const char*>(key));
        // The type stored with each value decides, not the column. Anything but an integer is read
        // as text, so a real 1.5 becomes "1.5" and a NULL becomes an empty string.
        if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
            values_[k] = static_cast<int32_t>(sqlite3_column_int64(st, 1));
        } else {
            const unsigned char* text = sqlite3_column_text(st, 1);
            values_[k] = std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(st);
    // Prepared once and reused for each write; the conflict clause makes it add a new key or
    // overwrite an existing one.
    if (sqlite3_prepare_v2(db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK)
        return fail("cannot be written (" + Message(db_) + ")");
    return true;
}

void SqlitePrefs::Write(const std::string& key, const PrefValue& value) {
    // Memory is updated first, so reads see the new value even when saving it fails.
    values_[key] = value;
    // Parameters can only be bound while the statement is reset.
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int64(upsert_, 2, *i);
    } else {
        const std::string& s = std::get<std::string>(value);
        // TRANSIENT makes SQLite take its own copy, so the bindings do not depend on the caller's
        // string living on.
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    // Autocommit: the write is in the file when step returns.
    if (sqlite3_step(upsert_) != SQLITE_DONE) std::fprintf(stderr, "could not save \"%s\": %s\n", key.c_str(), Message(db_).c_str());
    sqlite3_reset(upsert_);
}

}  // namespace pd
