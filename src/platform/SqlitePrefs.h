// The preference store on SQLite: one database file per player. Each write is its own committed
// transaction. A file that is not a database of ours, or is damaged, is never replaced or
// emptied: Open reports what is wrong and leaves the file as it is.
#pragma once
#include <memory>
#include <string>

#include "Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pd {

// Reads come from the in-memory copy loaded at open; writes go to both.
class SqlitePrefs : public MemoryPrefs {
public:
    // Opens (or creates) the store at `path`; on failure returns null and fills `error`.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path, std::string& error);
    ~SqlitePrefs() override;

    void SetInt(const std::string& key, int32_t value) override { Write(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Write(key, value); }
    const std::string& path() const { return path_; }

private:
    SqlitePrefs(sqlite3* db, std::string path);
    bool Prepare(std::string& error);
    void Write(const std::string& key, const PrefValue& value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
};

}  // namespace pd
