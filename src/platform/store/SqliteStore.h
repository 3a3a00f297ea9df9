#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/log/ModuleLog.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The store the game keeps its progress in: store.sqlite in the data directory,
// one row per key (key, kind, value), in WAL mode with synchronous=FULL. Every
// setter is one autocommitted statement, so it returns only once its value is
// on disk. Reads are answered from a copy of the entries loaded on open, which
// also holds values whose write failed, so a value written is seen by every
// later read in the run whatever happened to the disk.
//
// Nothing here throws to the game. When opening:
//  - the file's content is at fault (not a database, fails its quick check, an
//    entries table of another shape): the file and its -wal/-shm companions are
//    renamed to store.sqlite.damaged-YYYYMMDD-HHMMSS (never over an earlier
//    one), one line is logged, and a fresh empty store is opened;
//  - the file cannot be reached (no data directory, no permission, locked, or
//    the fresh store fails too): the file is left untouched, one line is
//    logged, and the store works from memory for the run;
//  - a single entry of the wrong shape is logged and skipped, so its key reads
//    as the caller's default.
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr std::string_view kFileName = "store.sqlite";

  // Creates the data directory when it is missing. Never throws.
  SqliteStore(const std::filesystem::path& dataDirectory, Log& log);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  [[nodiscard]] int GetInt(std::string_view key, int missing = 0) const override;
  [[nodiscard]] float GetFloat(std::string_view key, float missing = 0.0f) const override;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view missing = {}) const override;
  [[nodiscard]] bool HasKey(std::string_view key) const override;

  // A failed write is logged; the value stays readable for the rest of the run.
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  [[nodiscard]] std::vector<StoreEntry> Entries() const override;

  // False when the store could not be opened and keeps its entries only in
  // memory for this run.
  [[nodiscard]] bool Persistent() const noexcept { return upsert_ != nullptr; }
  [[nodiscard]] const std::filesystem::path& FilePath() const noexcept { return filePath_; }
  // How many writes of this run reached only memory, for tools that must tell
  // their caller whether a value was saved.
  [[nodiscard]] std::size_t SaveFailures() const noexcept { return saveFailures_; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* database) const noexcept;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  // Why an open failed decides what is done with the file.
  enum class Fault { Damaged, Unreachable };
  struct Opened {
    Database database;
    Statement upsert;
    MemoryStore entries;
  };
  struct OpenFailure {
    Fault fault;
    std::string problem;
  };
  class Opener;

  void Open(const std::filesystem::path& dataDirectory);
  // The new name of the file, or empty with the error set.
  [[nodiscard]] std::filesystem::path SetAside(std::error_code& error) const;
  // Writes the value under key as one committed transaction; what every
  // setter does once the entry in memory holds the value.
  template <class Value>
  void Save(std::string_view key, StoreKind kind, Value value);

  ModuleLog log_;
  std::filesystem::path filePath_;
  MemoryStore entries_;
  Database database_;
  // Declared after the database so that it is finalised before the close.
  Statement upsert_;
  std::size_t saveFailures_ = 0;
};

}  // namespace platform
