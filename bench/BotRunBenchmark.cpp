// The automated player's whole run of the first levels (the argument: five, as
// the benchmark was first written; seventeen, the authored levels it first
// had; and thirty-five, the thirty authored levels and five drawn ones after
// them, as the test suite plays them), headless at the fixed frame time, from
// the start screen and a fresh save each time: the wall time of a run, and how
// many seconds of game time it simulates per second of wall time.

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/CommandLine.h"

namespace {

// The game seconds each finished level's line reports, summed.
double GameSeconds(const std::string& lines) {
  const std::regex played(R"( game ([0-9.]+) s )");
  double total = 0.0;
  for (auto match = std::sregex_iterator(lines.begin(), lines.end(), played); match != std::sregex_iterator();
       ++match) {
    total += std::stod((*match)[1].str());
  }
  return total;
}

void BotRun(benchmark::State& state) {
  double gameSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string pattern = (std::filesystem::temp_directory_path() / "sniper-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      state.SkipWithError("cannot create a temporary directory");
      return;
    }
    const std::filesystem::path save = pattern;
    const std::string data = save.string();
    const std::string log = (save / "run.log").string();
    const std::string levels = std::to_string(state.range(0));
    const std::vector<const char*> argv = {"sniper",       "--headless",   "--bot",  "--levels",
                                           levels.c_str(), "--expect-win", "--seed", "1",
                                           "--data-dir",   data.c_str(),   "--log",  log.c_str()};
    std::ostringstream out;
    std::ostringstream err;
    state.ResumeTiming();

    const int status = app::CommandLine::Main(static_cast<int>(argv.size()), argv.data(), out, err);

    state.PauseTiming();
    std::error_code ignored;
    std::filesystem::remove_all(save, ignored);
    if (status != 0) {
      state.SkipWithError("the automated player did not win every level; see its lines and log");
      return;
    }
    gameSeconds += GameSeconds(out.str());
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_s_per_run"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}

}  // namespace

// The run mixes simulation with the store's writes to disk: timed by the wall clock.
BENCHMARK(BotRun)->Arg(5)->Arg(17)->Arg(35)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

BENCHMARK_MAIN();
