#include "platform/store/SqliteStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>
#include <variant>

#include <sqlite3.h>

#include "platform/log/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The only other writer is a `sniper store set` beside a running game, whose
// one-row write holds the lock for well under a millisecond; waiting longer
// than this would only stall a frame.
constexpr int kBusyMilliseconds = 200;

// The value column has no declared type, so no affinity: a value keeps the
// storage class it was written with (the string "007" stays text, a float
// stays an 8-byte REAL and reads back bit for bit).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM entries";

// A leftover write-ahead log would be replayed into the fresh store, so the
// companions go with the file they belong to, keeping the names SQLite looks
// for beside it.
constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};

constexpr std::string_view kInMemoryOnly = "progress is kept in memory for this run only, not saved";

std::string_view Text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const auto length = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
  return text ? std::string_view(text, length) : std::string_view();
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may carry no pointer, which SQLite would bind as NULL.
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* statement, int index, int value) { sqlite3_bind_int(statement, index, value); }

void BindValue(sqlite3_stmt* statement, int index, float value) {
  sqlite3_bind_double(statement, index, static_cast<double>(value));
}

void BindValue(sqlite3_stmt* statement, int index, std::string_view value) { BindText(statement, index, value); }

// What a stored value looks like, for the line about an entry that is skipped.
// A long text is cut: a whole document in the wrong entry would drown the log.
std::string Shown(sqlite3_stmt* statement, int column) {
  constexpr std::size_t kLongestText = 60;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return "the integer " + std::string(Text(statement, column));
    case SQLITE_FLOAT:
      return "the real number " + std::string(Text(statement, column));
    case SQLITE_TEXT: {
      const std::string_view text = Text(statement, column);
      if (text.size() <= kLongestText) return "the text \"" + std::string(text) + "\"";
      return "a text of " + std::to_string(text.size()) + " bytes beginning \"" +
             std::string(text.substr(0, kLongestText)) + "...\"";
    }
    case SQLITE_BLOB:
      return "a blob of " + std::to_string(sqlite3_column_bytes(statement, column)) + " bytes";
    default:
      return "NULL";
  }
}

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return std::string(text.data(), length);
}

bool Taken(const fs::path& path) {
  std::error_code ignored;
  if (fs::exists(path, ignored)) return true;
  for (const char* companion : kCompanions) {
    if (fs::exists(path.string() + companion, ignored)) return true;
  }
  return false;
}

}  // namespace

void SqliteStore::DatabaseCloser::operator()(sqlite3* database) const noexcept { sqlite3_close_v2(database); }

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const noexcept {
  sqlite3_finalize(statement);
}

// One attempt at opening the file, from the open call to the loaded entries.
// Each step either succeeds or says what was wrong and whose fault it was.
class SqliteStore::Opener {
 public:
  Opener(const fs::path& filePath, const ModuleLog& log) : filePath_(filePath), log_(log) {}

  [[nodiscard]] std::variant<Opened, OpenFailure> Open() const {
    Opened opened;
    sqlite3* database = nullptr;
    const int code = sqlite3_open_v2(filePath_.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands back a handle to close even when the open fails.
    opened.database.reset(database);
    if (code != SQLITE_OK) return Failure(database, code, "cannot be opened");
    sqlite3_extended_result_codes(database, 1);
    sqlite3_busy_timeout(database, kBusyMilliseconds);
    // Closing would otherwise fold the write-ahead log into the main file and
    // delete it, so a file found damaged would not be set aside as it was.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(database, "main") == 1) {
      return OpenFailure{Fault::Unreachable, "cannot be written (the file is read-only)"};
    }
    // Everything is checked before the journal mode is switched, so a file
    // that is set aside has not been changed by the attempt.
    if (auto failure = QuickCheck(database)) return *std::move(failure);
    if (sqlite3_exec(database, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
      return SchemaFailure(database);
    }
    opened.upsert = Prepare(database, kUpsert);
    if (!opened.upsert) return SchemaFailure(database);
    if (auto failure = Load(database, opened.entries)) return *std::move(failure);
    if (auto failure = UseWriteAheadLog(database)) return *std::move(failure);
    if (sqlite3_exec(database, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
      return Failure(database, sqlite3_extended_errcode(database), "cannot be set up");
    }
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return opened;
  }

 private:
  [[nodiscard]] static OpenFailure Failure(sqlite3* database, int code, std::string_view what) {
    const std::string reason = database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    return OpenFailure{IsDamage(code) ? Fault::Damaged : Fault::Unreachable,
                       std::string(IsDamage(code) ? "is unreadable" : what) + " (" + reason + ")"};
  }

  // Our statements are fixed and valid, so an SQL error while using the table
  // means the file holds an entries table of some other shape.
  [[nodiscard]] static OpenFailure SchemaFailure(sqlite3* database) {
    const int code = sqlite3_extended_errcode(database);
    if ((code & 0xff) != SQLITE_ERROR) return Failure(database, code, "cannot be read");
    return OpenFailure{Fault::Damaged, std::string("has an entries table the game cannot use (") +
                                           sqlite3_errmsg(database) +
                                           "; expected columns key, kind and value with key unique)"};
  }

  [[nodiscard]] static Statement Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
  }

  [[nodiscard]] static std::optional<OpenFailure> QuickCheck(sqlite3* database) {
    const Statement check = Prepare(database, "PRAGMA quick_check(1)");
    if (!check) return Failure(database, sqlite3_extended_errcode(database), "cannot be read");
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Failure(database, code, "cannot be read");
    std::string verdict(Text(check.get(), 0));
    if (verdict == "ok") return std::nullopt;
    // The report comes in lines; the log line about it must stay one line.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    return OpenFailure{Fault::Damaged, "failed its integrity check (" + verdict + ")"};
  }

  [[nodiscard]] std::optional<OpenFailure> UseWriteAheadLog(sqlite3* database) const {
    const Statement pragma = Prepare(database, "PRAGMA journal_mode=WAL");
    if (!pragma) return Failure(database, sqlite3_extended_errcode(database), "cannot be set up");
    const int code = sqlite3_step(pragma.get());
    if (code != SQLITE_ROW) return Failure(database, code, "cannot be set up");
    const std::string_view mode = Text(pragma.get(), 0);
    if (mode != "wal") {
      log_.Warn("[{}] keeps journal mode {} (this file system refused wal); each write still commits on its own",
                filePath_.string(), mode);
    }
    return std::nullopt;
  }

  [[nodiscard]] std::optional<OpenFailure> Load(sqlite3* database, MemoryStore& entries) const {
    const Statement select = Prepare(database, kSelectAll);
    if (!select) return SchemaFailure(database);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) LoadRow(select.get(), entries);
    if (code != SQLITE_DONE) return Failure(database, code, "cannot be read");
    return std::nullopt;
  }

  void LoadRow(sqlite3_stmt* row, MemoryStore& entries) const {
    const std::string key(Text(row, 0));
    const std::optional<StoreKind> kind = StoreKindFromName(Text(row, 1));
    const int type = sqlite3_column_type(row, 2);
    if (!kind) {
      Skip(key, "kind \"" + std::string(Text(row, 1)) + "\", expected int, float or string");
    } else if (*kind == StoreKind::Int) {
      // Read as a number only when it is one: a conversion would change what Shown reports.
      const std::int64_t value = type == SQLITE_INTEGER ? sqlite3_column_int64(row, 2) : 0;
      if (type == SQLITE_INTEGER && value >= std::numeric_limits<int>::min() &&
          value <= std::numeric_limits<int>::max()) {
        entries.SetInt(key, static_cast<int>(value));
      } else {
        Skip(key, "int holding " + Shown(row, 2) + ", expected a whole number that fits in 32 bits");
      }
    } else if (*kind == StoreKind::Float) {
      if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
        entries.SetFloat(key, static_cast<float>(sqlite3_column_double(row, 2)));
      } else if (type == SQLITE_NULL) {
        // SQLite has no NaN: it stores one as NULL.
        entries.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
      } else {
        Skip(key, "float holding " + Shown(row, 2) + ", expected a number");
      }
    } else if (type == SQLITE_TEXT) {
      entries.SetString(key, Text(row, 2));
    } else {
      Skip(key, "string holding " + Shown(row, 2) + ", expected text");
    }
  }

  void Skip(const std::string& key, const std::string& problem) const {
    log_.Warn("[{}] entry \"{}\": {}; the game uses its default for it", filePath_.string(), key, problem);
  }

  const fs::path& filePath_;
  const ModuleLog& log_;
};

SqliteStore::SqliteStore(const fs::path& dataDirectory, Log& log)
    : log_(log, "store"), filePath_(dataDirectory / kFileName) {
  Open(dataDirectory);
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::Open(const fs::path& dataDirectory) {
  std::error_code error;
  fs::create_directories(dataDirectory, error);
  if (error) {
    log_.Error("[{}] cannot create the data directory ({}); {}", dataDirectory.string(), error.message(),
               kInMemoryOnly);
    return;
  }
  const Opener opener(filePath_, log_);
  std::variant<Opened, OpenFailure> attempt = opener.Open();
  if (auto* failure = std::get_if<OpenFailure>(&attempt); failure && failure->fault == Fault::Damaged) {
    const fs::path aside = SetAside(error);
    if (aside.empty()) {
      log_.Error("[{}] {} and could not be moved aside ({}); {}", filePath_.string(), failure->problem, error.message(),
                 kInMemoryOnly);
      return;
    }
    log_.Error("[{}] {}; moved it to {}; the game starts from defaults", filePath_.string(), failure->problem,
               aside.string());
    attempt = opener.Open();
  }
  if (auto* failure = std::get_if<OpenFailure>(&attempt)) {
    log_.Error("[{}] {}; {}", filePath_.string(), failure->problem, kInMemoryOnly);
    return;
  }
  Opened& opened = std::get<Opened>(attempt);
  entries_ = std::move(opened.entries);
  database_ = std::move(opened.database);
  upsert_ = std::move(opened.upsert);
}

fs::path SqliteStore::SetAside(std::error_code& error) const {
  const std::string stem = filePath_.string() + ".damaged-" + TimeStamp();
  fs::path aside = stem;
  for (int copy = 2; Taken(aside); ++copy) aside = stem + "-" + std::to_string(copy);
  fs::rename(filePath_, aside, error);
  if (error) return {};
  for (const char* companion : kCompanions) {
    const fs::path from = filePath_.string() + companion;
    if (!fs::exists(from, error)) continue;
    fs::rename(from, aside.string() + companion, error);
    if (error) return {};
  }
  return aside;
}

int SqliteStore::GetInt(std::string_view key, int missing) const { return entries_.GetInt(key, missing); }

float SqliteStore::GetFloat(std::string_view key, float missing) const { return entries_.GetFloat(key, missing); }

std::string SqliteStore::GetString(std::string_view key, std::string_view missing) const {
  return entries_.GetString(key, missing);
}

bool SqliteStore::HasKey(std::string_view key) const { return entries_.HasKey(key); }

std::vector<StoreEntry> SqliteStore::Entries() const { return entries_.Entries(); }

template <class Value>
void SqliteStore::Save(std::string_view key, StoreKind kind, Value value) {
  if (!upsert_) {
    ++saveFailures_;
    return;
  }
  sqlite3_stmt* upsert = upsert_.get();
  BindText(upsert, 1, key);
  BindText(upsert, 2, StoreKindName(kind));
  BindValue(upsert, 3, value);
  const int code = sqlite3_step(upsert);
  if (code != SQLITE_DONE) {
    ++saveFailures_;
    log_.Error("[{}] could not save \"{}\" ({}); the new value is kept in memory for this run only", filePath_.string(),
               key, sqlite3_errmsg(database_.get()));
  }
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
}

void SqliteStore::SetInt(std::string_view key, int value) {
  entries_.SetInt(key, value);
  Save(key, StoreKind::Int, value);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  entries_.SetFloat(key, value);
  Save(key, StoreKind::Float, value);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  entries_.SetString(key, value);
  Save(key, StoreKind::String, value);
}

}  // namespace platform
