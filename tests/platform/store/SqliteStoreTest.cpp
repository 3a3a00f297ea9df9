/*
 * Exercises the SQLite store against real files in a temporary directory: exact values across a
 * restart, damaged files, badly shaped rows, a directory that can't be made and a locked database.
 * A test often builds or inspects the file through RawDatabase or raw bytes, opens a SqliteStore
 * on the directory, then checks the values, the files left behind and the captured log. Closing a
 * store and opening another on the same directory stands for a restart of the game, so inner
 * blocks and temporaries mark where a connection ends.
 */
#include "platform/store/SqliteStore.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/log/Log.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

Log::Options Captured() { return Log::Options{.toStandardError = false, .capture = true}; }

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the caller goes on.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Files beside the store whose names start with the store's own.
std::vector<fs::path> SetAsideFiles(const fs::path& directory) {
  std::vector<fs::path> found;
  for (const auto& item : fs::directory_iterator(directory)) {
    // The prefix also matches the -wal and -shm companions of a copy, so one damaged database can
    // yield more than one path.
    if (item.path().filename().string().starts_with("store.sqlite.damaged-")) found.push_back(item.path());
  }
  return found;
}

// A second connection, as another process would have, to look at or hold the
// file behind the store's back.
class RawDatabase {
 public:
  // sqlite3_open creates the file when there is none, which lets the tests build a database from
  // scratch.
  explicit RawDatabase(const fs::path& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &database_), SQLITE_OK); }
  ~RawDatabase() { sqlite3_close(database_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void Execute(const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(database_);
  }
  // The first column of the first row, as text; empty when there is no row.
  [[nodiscard]] std::string Text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    std::string text;
    // The text belongs to the statement and goes away with sqlite3_finalize, so it is copied
    // first.
    if (sqlite3_step(statement) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return text;
  }

 private:
  sqlite3* database_ = nullptr;
};

class SqliteStoreTest : public testing::Test {
 protected:
  [[nodiscard]] fs::path File() const { return directory_.Path() / "store.sqlite"; }

  testsupport::TemporaryDirectory directory_;
  Log log_{Captured()};
};

TEST_F(SqliteStoreTest, EveryKindReadsBackExactlyAfterARestart) {
  using Limits = std::numeric_limits<float>;
  const float infinity = Limits::infinity();
  const std::vector<float> floats{0.1f, -0.0f, 1.0f / 3.0f, Limits::denorm_min(), Limits::max(), infinity, -infinity};
  const std::vector<int> ints{0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // The length of 10 keeps the nul and what follows it: 3 letters, the nul and 6 more.
  const std::vector<std::string> strings{
      "", "007", "it's \"quoted\"", std::string("nul\0inside", 10), "h\xc3\xa9llo", std::string(100000, 'x')};
  {
    SqliteStore store(directory_.Path(), log_);
    ASSERT_TRUE(store.Persistent());
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    store.SetFloat("nan", Limits::quiet_NaN());
  }

  const SqliteStore store(directory_.Path(), log_);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // Compared by bits, because -0.0f == 0.0f would hide a lost sign. The default of 9 shows up if
    // the entry is missing.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("f" + std::to_string(i), 9.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 9), ints[i]);
  for (std::size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(store.GetString("s" + std::to_string(i)), strings[i]);
  // NaN doesn't equal itself, so it has its own key and its own check.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  // 7 floats, 5 ints, 6 strings and the NaN make 19 entries.
  EXPECT_EQ(store.Entries().size(), floats.size() + ints.size() + strings.size() + 1);
  EXPECT_TRUE(log_.CapturedLines().empty());
}

TEST_F(SqliteStoreTest, ReplacedKindStaysReplacedAfterARestart) {
  {
    SqliteStore store(directory_.Path(), log_);
    store.SetInt("owned", 5);
    store.SetString("owned", "1,1,0");
  }
  const SqliteStore store(directory_.Path(), log_);
  EXPECT_EQ(store.GetString("owned"), "1,1,0");
  EXPECT_EQ(store.GetInt("owned", -1), -1);
  EXPECT_EQ(store.Entries().size(), 1u);
}

TEST_F(SqliteStoreTest, ASetterReturnsWithItsRowCommittedInWriteAheadMode) {
  SqliteStore store(directory_.Path(), log_);
  store.SetInt("coins", 120);

  // Seen by another connection while the store is still open: committed.
  RawDatabase other(File());
  EXPECT_EQ(other.Text("SELECT kind || ':' || value FROM entries WHERE key = 'coins'"), "int:120");
  // The mode is stored in the database file, so a second connection reports what the store set.
  EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreTest, MissingDataDirectoryIsCreated) {
  const fs::path nested = directory_.Path() / "a" / "b";
  {
    SqliteStore store(nested, log_);
    EXPECT_TRUE(store.Persistent());
    EXPECT_EQ(store.FilePath(), nested / "store.sqlite");
    store.SetInt("level", 4);
  }
  EXPECT_EQ(SqliteStore(nested, log_).GetInt("level"), 4);
}

// One way to spoil the store's file: damage writes the bad file, problem is the text the log line
// must contain, and name labels the test.
struct DamagedFile {
  const char* name;
  void (*damage)(const fs::path& file);
  const char* problem;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
void PrintTo(const DamagedFile& damaged, std::ostream* out) { *out << damaged.name; }

void WriteGarbage(const fs::path& file) { WriteBytes(file, "this is not a database, only text written over it\n"); }

// A real store with enough rows to fill several pages, its second page then
// overwritten: the header is fine, the content is not.
void CorruptAPage(const fs::path& file) {
  {
    RawDatabase database(file);
    database.Execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)");
    // Makes 500 rows with values padded to 100 digits, about 50,000 bytes of values alone, so the
    // table takes well over three pages of 4096 bytes.
    database.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO entries SELECT 'key' || i, 'string', printf('%0100d', i) FROM n");
  }
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Pages count from 1, so bytes 4096 to 8191 are page 2, the page the expected integrity message
  // names. Page 1 with the header and the schema stays whole.
  for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
  WriteBytes(file, bytes);
}

// A healthy database whose entries table has other columns: it opens, but the store's key column
// isn't there.
void UnusableSchema(const fs::path& file) {
  RawDatabase database(file);
  database.Execute("CREATE TABLE entries (name TEXT, data BLOB)");
  database.Execute("INSERT INTO entries VALUES ('coins', x'00')");
}

class SqliteStoreDamageTest : public SqliteStoreTest, public testing::WithParamInterface<DamagedFile> {};

TEST_P(SqliteStoreDamageTest, FileIsSetAsideWithOneLineAndTheGameStartsFromDefaults) {
  GetParam().damage(File());
  // Read before the store opens the file, to compare with the copy it sets aside.
  const std::string damagedBytes = ReadBytes(File());

  {
    SqliteStore store(directory_.Path(), log_);
    // The bad file has been moved away, so a new one takes its place and saving works at once.
    EXPECT_TRUE(store.Persistent());
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(store.GetInt("coins", 10), 10);
    store.SetInt("coins", 11);
  }

  const std::vector<fs::path> aside = SetAsideFiles(directory_.Path());
  ASSERT_EQ(aside.size(), 1u);
  // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files.
  EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the copy set aside differs from the damaged file";
  ASSERT_EQ(log_.CapturedLines().size(), 1u);
  const std::string line = log_.CapturedLines()[0];
  EXPECT_THAT(line, HasSubstr("[" + File().string() + "]"));
  EXPECT_THAT(line, HasSubstr(GetParam().problem));
  EXPECT_THAT(line, HasSubstr("moved it to " + aside[0].string()));
  EXPECT_THAT(line, HasSubstr("the game starts from defaults"));

  log_.ClearCaptured();
  // The value written after the damage is in the new file, and opening it again has nothing to
  // report.
  EXPECT_EQ(SqliteStore(directory_.Path(), log_).GetInt("coins"), 11);
  EXPECT_TRUE(log_.CapturedLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    SqliteStore, SqliteStoreDamageTest,
    testing::Values(DamagedFile{"Garbage", WriteGarbage, "is unreadable (file is not a database)"},
                    DamagedFile{"CorruptPage", CorruptAPage,
                                "failed its integrity check (*** in database main *** Page 2: "},
                    DamagedFile{"UnusableSchema", UnusableSchema,
                                "has an entries table the game cannot use (table entries has no column named key"}),
    [](const testing::TestParamInfo<DamagedFile>& damaged) { return damaged.param.name; });

TEST_F(SqliteStoreTest, SettingAsideTakesTheCompanionsAndNeverOverwritesAnEarlierCopy) {
  WriteGarbage(File());
  WriteBytes(File().string() + "-wal", "first log");
  (void)SqliteStore(directory_.Path(), log_);
  const std::vector<fs::path> first = SetAsideFiles(directory_.Path());
  ASSERT_FALSE(first.empty());
  // A companion's name is the copy's name with a suffix, so the copy itself sorts first.
  const fs::path firstCopy = *std::min_element(first.begin(), first.end());
  EXPECT_EQ(ReadBytes(firstCopy.string() + "-wal"), "first log");

  // Most likely within the same second as the first, so under the same stamp.
  WriteBytes(File(), "second garbage");
  (void)SqliteStore(directory_.Path(), log_);

  std::vector<fs::path> copies;
  for (const fs::path& path : SetAsideFiles(directory_.Path())) {
    if (!path.string().ends_with("-wal") && !path.string().ends_with("-shm")) copies.push_back(path);
  }
  ASSERT_EQ(copies.size(), 2u);
  std::sort(copies.begin(), copies.end());
  // The later copy's name has to sort after the first, even under the same stamp.
  EXPECT_EQ(copies[0], firstCopy);
  EXPECT_THAT(ReadBytes(firstCopy), HasSubstr("not a database"));
  EXPECT_EQ(ReadBytes(firstCopy.string() + "-wal"), "first log");
  EXPECT_EQ(ReadBytes(copies[1]), "second garbage");
  // One line for each damaged database, though the first took a companion with it.
  EXPECT_EQ(log_.CapturedLines().size(), 2u);
  EXPECT_TRUE(log_.Captured("moved it to " + copies[1].string()));
}

TEST_F(SqliteStoreTest, EntriesOfTheWrongShapeAreSkippedWithALineEach) {
  {
    RawDatabase database(File());
    // The value column has no type, so SQLite keeps each value as given: 'many' stays text and 12
    // stays an integer.
    database.Execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)");
    // Only the row named good is usable. 4000000000 is a valid SQLite integer but exceeds
    // 2147483647, the largest int.
    database.Execute(
        "INSERT INTO entries VALUES ('good', 'int', 3), ('flag', 'bool', 1), ('coins', 'int', 'many'), "
        "('huge', 'int', 4000000000), ('ratio', 'float', 'half'), ('name', 'string', 12)");
  }
  const SqliteStore store(directory_.Path(), log_);

  EXPECT_TRUE(store.Persistent());
  // Bad rows cost only themselves: the file stays in place and the good row is still read.
  EXPECT_TRUE(SetAsideFiles(directory_.Path()).empty());
  EXPECT_EQ(store.GetInt("good"), 3);
  EXPECT_EQ(store.Entries().size(), 1u);
  EXPECT_EQ(store.GetInt("coins", 7), 7);
  EXPECT_EQ(store.GetString("name", "Ann"), "Ann");
  EXPECT_EQ(log_.CapturedLines().size(), 5u);
  EXPECT_TRUE(log_.Captured("entry \"flag\": kind \"bool\", expected int, float or string"));
  EXPECT_TRUE(log_.Captured("entry \"coins\": int holding the text \"many\", expected a whole number"));
  EXPECT_TRUE(log_.Captured("entry \"huge\": int holding the integer 4000000000"));
  EXPECT_TRUE(log_.Captured("entry \"ratio\": float holding the text \"half\", expected a number"));
  EXPECT_TRUE(log_.Captured("entry \"name\": string holding the integer 12, expected text"));
  EXPECT_TRUE(log_.Captured("the game uses its default for it"));
}

TEST_F(SqliteStoreTest, TheLineAboutAnEntryOfTheWrongShapeShowsOnlyTheStartOfALongText) {
  {
    RawDatabase database(File());
    database.Execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)");
    // 10000 sevens and an x make 10001 bytes, and the x keeps the text from being a whole number.
    database.Execute("INSERT INTO entries VALUES ('coins', 'int', '" + std::string(10000, '7') + "x')");
  }
  const SqliteStore store(directory_.Path(), log_);

  ASSERT_EQ(log_.CapturedLines().size(), 1u);
  const std::string line = log_.CapturedLines()[0];
  EXPECT_THAT(line, HasSubstr("entry \"coins\": int holding a text of 10001 bytes beginning \"777"));
  EXPECT_LT(line.size(), 400u) << line;
}

TEST_F(SqliteStoreTest, UnusableDirectoryKeepsTheRunGoingFromMemory) {
  // A directory can't be created below a regular file, whatever the user's permissions.
  const fs::path blocker = directory_.Path() / "not-a-directory";
  WriteBytes(blocker, "a file where the data directory should be");

  SqliteStore store(blocker / "game", log_);
  EXPECT_FALSE(store.Persistent());
  store.SetInt("coins", 5);
  store.SetString("name", "Ann");
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_EQ(store.GetString("name"), "Ann");
  // Each setter counts as a failed save, while the log has one line from the opening and none for
  // the writes.
  EXPECT_EQ(store.SaveFailures(), 2u);
  ASSERT_EQ(log_.CapturedLines().size(), 1u);
  EXPECT_THAT(log_.CapturedLines()[0],
              HasSubstr("[" + (blocker / "game").string() + "] cannot create the data directory"));
  EXPECT_THAT(log_.CapturedLines()[0], HasSubstr("progress is kept in memory for this run only, not saved"));
}

TEST_F(SqliteStoreTest, FailedWriteIsLoggedAndKeptInMemoryForTheRun) {
  SqliteStore store(directory_.Path(), log_);
  store.SetInt("coins", 1);
  {
    RawDatabase other(File());
    other.Execute("BEGIN IMMEDIATE");  // another writer holds the lock past the store's patience
    // SQLite allows one writer at a time, so this waits for the lock, gives up and returns with
    // the new value in memory alone.
    store.SetInt("coins", 2);
    other.Execute("ROLLBACK");
  }

  EXPECT_EQ(store.GetInt("coins"), 2);
  EXPECT_EQ(store.SaveFailures(), 1u);
  EXPECT_TRUE(log_.Captured("[" + File().string() + "] could not save \"coins\" (database is locked)"));
  EXPECT_TRUE(log_.Captured("the new value is kept in memory for this run only"));
  EXPECT_EQ(SqliteStore(directory_.Path(), log_).GetInt("coins"), 1);

  store.SetInt("coins", 3);
  // The lock is gone, so this write is saved. The count is a total and a success doesn't reset it.
  EXPECT_EQ(store.SaveFailures(), 1u);
  EXPECT_EQ(SqliteStore(directory_.Path(), log_).GetInt("coins"), 3);
}

}  // namespace
}  // namespace platform
