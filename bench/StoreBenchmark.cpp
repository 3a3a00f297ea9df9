// Cost of the game's store writes: 1,000 SetInt calls to distinct keys, each
// durable when it returns (SQLite, WAL, synchronous=FULL), beside the same
// writes to the in-memory store the tests use.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace {

constexpr int kWrites = 1000;

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kWrites; ++i) keys.push_back("level" + std::to_string(i) + "_best");
  return keys;
}

// The measured loop, shared by both stores: one iteration is kWrites writes.
void WriteAll(benchmark::State& state, platform::KeyValueStore& store, const std::vector<std::string>& keys) {
  int round = 0;
  for (auto _ : state) {
    for (int i = 0; i < kWrites; ++i) store.SetInt(keys[static_cast<std::size_t>(i)], round + i);
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * kWrites);
}

void SqliteStoreWrites(benchmark::State& state) {
  // Set-up: a store of its own in a fresh temporary directory.
  std::string pattern = (std::filesystem::temp_directory_path() / "sniper-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  const std::filesystem::path directory = pattern;
  const std::vector<std::string> keys = Keys();
  {
    platform::Log log(platform::Log::Options{.toStandardError = false});
    platform::SqliteStore store(directory, log);
    // A skipped benchmark runs no iterations of the loop below.
    if (!store.Persistent()) state.SkipWithError("the store could not be opened");

    // Measured: every write commits before the next starts.
    WriteAll(state, store, keys);
  }

  // Clean-up: the store is closed above; its directory goes.
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

void MemoryStoreWrites(benchmark::State& state) {
  // Set-up.
  const std::vector<std::string> keys = Keys();
  platform::MemoryStore store;

  // Measured.
  WriteAll(state, store, keys);
}

}  // namespace

// Waiting on the disk, not the processor: timed by the wall clock.
BENCHMARK(SqliteStoreWrites)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(MemoryStoreWrites)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
