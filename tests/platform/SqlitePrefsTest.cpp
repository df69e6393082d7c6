// The preference store on a real SQLite file: defaults for missing values, every write in the
// file at once, and damaged or foreign files left exactly as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include <sqlite3.h>

#include "platform/SqlitePrefs.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

// Checks a preference store against real files in a temporary directory, so what counts is what
// reaches the disk. The value tests write through one connection and read through another, which
// keeps state held in the writer from hiding a missing write. The refusal tests put foreign bytes
// at the path first, expect Open to return nothing with a reason in its error argument, and then
// use ReadBytes to compare the file byte for byte. The read is binary, so no newline translation
// can mask a change.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(SqlitePrefsTest, MissingValuesReadAsZeroEmptyOrTheDefault) {
    TempDir dir;
    std::string error;
    auto prefs = SqlitePrefs::Open(dir.str() + "/prefs.sqlite", error);
    ASSERT_TRUE(prefs) << error;
    EXPECT_EQ(prefs->GetInt("_enemyLevel"), 0);
    EXPECT_EQ(prefs->GetInt("_localeKey", 0), 0);
    EXPECT_EQ(prefs->GetInt("_localeKey"), 0);
    EXPECT_EQ(prefs->GetInt("missing", 7), 7);
    EXPECT_EQ(prefs->GetString("_currentCharacter"), "");
    // A key is used with one type; read with the other it counts as missing.
    prefs->SetInt("player_02", 1);
    EXPECT_EQ(prefs->GetString("player_02"), "");
}

TEST(SqlitePrefsTest, EveryWriteIsInTheFileWhenTheCallReturns) {
    TempDir dir;
    const std::string path = dir.str() + "/prefs.sqlite";
    std::string error;
    auto writer = SqlitePrefs::Open(path, error);
    ASSERT_TRUE(writer) << error;
    writer->SetInt("_coins", 25);
    writer->SetInt("_coins", 28);
    // The two ends of the 32-bit range show that no value is narrowed or loses its sign on the way
    // through the file.
    writer->SetInt("_min", std::numeric_limits<int32_t>::min());
    writer->SetInt("_max", std::numeric_limits<int32_t>::max());
    writer->SetString("_currentCharacter", "player_17");
    writer->SetString("_nickName", "Вітер \"quoted\"");
    // A second connection sees the writes while the first is still open, and after it closes.
    auto reader = SqlitePrefs::Open(path, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->GetInt("_coins"), 28);
    writer.reset();
    reader = SqlitePrefs::Open(path, error);
    EXPECT_EQ(reader->GetInt("_coins"), 28);
    EXPECT_EQ(reader->GetInt("_min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reader->GetInt("_max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(reader->GetString("_currentCharacter"), "player_17");
    EXPECT_EQ(reader->GetString("_nickName"), "Вітер \"quoted\"");
    // Six writes leave five entries, because the second write to _coins replaces 25 with 28
    // instead of adding a row.
    EXPECT_EQ(reader->All().size(), 5u);
}

TEST(SqlitePrefsTest, AFileThatIsNotOurSaveIsRefusedAndLeftUntouched) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string sqliteHeader = "SQLite format 3";
    // The 16-byte SQLite header ends in a NUL, which a std::string built from a literal leaves
    // out. With it the second case starts like a real database and turns to garbage only after the
    // header.
    sqliteHeader.push_back('\0');
    const Case cases[] = {
        {"text", "this is a note, not a save\n"},
        {"damaged database", sqliteHeader + std::string(4096, '\x7f')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.str() + "/prefs.sqlite";
        dir.Write("prefs.sqlite", c.bytes);
        std::string error;
        EXPECT_FALSE(SqlitePrefs::Open(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find("untouched"), std::string::npos) << error;
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
}

TEST(SqlitePrefsTest, ADatabaseOfSomethingElseIsRefused) {
    TempDir dir;
    const std::string path = dir.str() + "/prefs.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE invoices (id INTEGER); INSERT INTO invoices VALUES (42);", nullptr, nullptr, nullptr), SQLITE_OK);
    // The handle is closed before the snapshot, so the bytes in `before` are the finished file and
    // no other connection is open on it when Open runs.
    sqlite3_close(db);
    const std::string before = ReadBytes(path);
    std::string error;
    EXPECT_FALSE(SqlitePrefs::Open(path, error));
    EXPECT_NE(error.find("something else"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), before);
}

}  // namespace
}  // namespace pd::test
