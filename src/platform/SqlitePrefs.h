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

class SqlitePrefs : public Prefs {
public:
    // Opens (or creates) the store at `path`; on failure returns null and fills `error`.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path, std::string& error);
    ~SqlitePrefs() override;

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    std::map<std::string, PrefValue> All() override;
    const std::string& path() const { return path_; }

private:
    SqlitePrefs(sqlite3* db, std::string path);
    bool Prepare(std::string& error);
    void Write(const std::string& key, const PrefValue& value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    std::map<std::string, PrefValue> cache_;  // the file's contents, read once at open
};

}  // namespace pd
