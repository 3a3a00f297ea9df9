/*
 * Turns the command line into one call whose result is the exit status. Main binds the options to
 * RunOptions or to locals, lets CLI11 parse and check them, then hands over to a subcommand,
 * ReplayRun or GameRun. The validators refuse bad text during the parse, so the code after it can
 * use the parsed settings without testing them again. Numbers for which "not given" differs from
 * zero go through locals and are copied only when their option was present.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/AssetCheck.h"
#include "app/GameRun.h"
#include "app/ReplayRun.h"
#include "app/RunOptions.h"
#include "app/ScriptFromRecording.h"
#include "app/StoreCommand.h"
#include "platform/core/NumberText.h"
#include "platform/log/Log.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/store/DataDirectory.h"
#include "shared/PlayerSettings.h"

namespace app {
namespace {

// Shared by parse errors and wrong store words, and kept apart from the status 1 of a level lost
// under --expect-win.
constexpr int kBadUsage = 2;

// CLI11's own number checks let "nan" through (no comparison with it holds)
// and print their bounds as numbers of 309 digits; these refuse every number
// that is not finite and say in words what the option takes.
CLI::Validator Seconds(bool zeroAllowed) {
  // The lambda below captures this by value because the validator is called long after this
  // function has returned.
  const std::string expected = zeroAllowed ? "a number of seconds, 0 or more" : "a number of seconds above 0";
  return CLI::Validator(
      [zeroAllowed, expected](std::string& text) {
        const std::optional<double> seconds = platform::ParseWhole<double>(text);
        // The zero case is separate so that "0" passes for --seconds and --at but is refused for
        // --dt, where a frame must take some time.
        if (seconds && std::isfinite(*seconds) && (*seconds > 0.0 || (zeroAllowed && *seconds == 0.0))) {
          // To CLI11 an empty string means the value is accepted; any other text is the error
          // message.
          return std::string{};
        }
        return "expected " + expected + ", got " + text;
      },
      "S");
}

// Whole should be the type of the variable the option fills, so that what is checked here is what
// can be stored there.
template <class Whole>
CLI::Validator WholeNumber(std::string expected) {
  return CLI::Validator(
      [expected](std::string& text) {
        const std::optional<Whole> number = platform::ParseWhole<Whole>(text);
        // The sign test matters for signed types such as the frame count; for the unsigned seed it
        // always holds.
        if (number && *number >= 0) return std::string{};
        return "expected " + expected + ", got " + text;
      },
      "N");
}

// A file the run writes: opening a named pipe to write waits for a reader, for
// ever if none comes, and a folder that is not there would only be found when
// the file is first written, perhaps at the end of a long run.
CLI::Validator OutputFile(std::string written) {
  return CLI::Validator(
      [written](std::string& text) {
        const std::filesystem::path file(text);
        // With an error code these queries do not throw: a path that cannot be examined counts as
        // no pipe or socket and goes on to the folder test.
        std::error_code error;
        if (std::filesystem::is_fifo(file, error) || std::filesystem::is_socket(file, error)) {
          return "expected a file to write " + written + " into, got " + text + ", a named pipe or a socket";
        }
        // A bare name such as "run.log" has no parent path and is looked up in the current folder;
        // "logs/run.log" needs "logs" to be there.
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        if (!std::filesystem::is_directory(folder, error)) {
          return "expected a file in a folder that is there (none is made), got " + text;
        }
        return std::string{};
      },
      "FILE");
}

// Each action needs its exact number of words, so a missing key or a word too many ends in the
// usage message. The kind and value of a set are passed on as typed, unchecked here.
int StoreMain(const std::vector<std::string>& words, std::filesystem::path dataDirectory, std::ostream& out,
              std::ostream& err) {
  StoreCommand command;
  const std::string action = words.empty() ? "" : words.front();
  if (action == "dump" && words.size() == 1) {
    command.action = StoreCommand::Action::Dump;
  } else if (action == "get" && words.size() == 2) {
    command.action = StoreCommand::Action::Get;
    command.key = words[1];
  } else if (action == "set" && words.size() == 4) {
    command.action = StoreCommand::Action::Set;
    command.key = words[1];
    command.kind = words[2];
    command.value = words[3];
  } else {
    err << "sniper store: expected 'dump', 'get KEY' or 'set KEY int|float|string VALUE'\n";
    return kBadUsage;
  }
  command.dataDirectory = dataDirectory.empty() ? platform::DefaultDataDirectory("sniper") : std::move(dataDirectory);
  // Log lines go to standard error, apart from the command's own output on out.
  platform::Log log(platform::Log::Options{.toStandardError = true});
  return RunStoreCommand(command, log, out, err);
}

}  // namespace

int CommandLine::Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App cli{"sniper: a one-finger 3D sniper game"};
  // None or one subcommand: with none, the options describe a run of the game.
  cli.require_subcommand(0, 1);

  // CLI11 keeps references to these variables and writes them during the parse, so they must stay
  // alive until it is done.
  RunOptions run;
  std::uint32_t seed = 0;
  double seconds = 0.0;
  std::int64_t frames = 0;
  cli.add_flag("--headless", run.headless, "Run without a window, at a fixed frame time");
  cli.add_option("--dt", run.frameTime, "Real seconds per headless frame (default 1/60)")->check(Seconds(false));
  cli.add_option("--data-dir", run.dataDirectory, "Folder of the store, settings and analytics log");
  cli.add_option("--log", run.logFile, "Also write the log to this file")->check(OutputFile("the log"));
  const CLI::Option* seedOption = cli.add_option("--seed", seed, "Seed of every random draw")
                                      ->check(WholeNumber<std::uint32_t>("a whole number from 0 to 4294967295"));
  cli.add_option("--scene", run.scene, "Scene to load first instead of the start screen");
  cli.add_option("--assets", run.extraAssets, "Asset folder searched before the game's own")
      ->check(CLI::ExistingDirectory);
  const CLI::Option* secondsOption =
      cli.add_option("--seconds", seconds, "Stop after this many seconds of real time")->check(Seconds(true));
  const CLI::Option* framesOption =
      cli.add_option("--frames", frames, "Stop after this many frames")
          ->check(WholeNumber<std::int64_t>("a whole number of frames, 0 or more"));
  CLI::Option* scriptOption =
      cli.add_option("--script", run.script, "JSON input script to play")->check(CLI::ExistingFile);
  // An exclusion works both ways in CLI11, so it is declared on one side only, here and for
  // --replay below.
  CLI::Option* botOption =
      cli.add_flag("--bot", run.bot, "The automated player plays from the start screen")->excludes(scriptOption);
  int levels = 0;
  const CLI::Option* levelsOption =
      cli.add_option("--levels", levels, "With --bot: stop after this many finished levels")
          ->check(
              [](const std::string& text) {
                // Digits only, with at least one that is not 0: "10" passes, while "0", "000",
                // "-1" and an empty text are refused.
                if (text.find_first_not_of("0123456789") == std::string::npos &&
                    text.find_first_not_of('0') != std::string::npos) {
                  return std::string{};
                }
                return "expected a number of levels, 1 or more, got " + text;
              },
              "N")
          ->needs(botOption);
  cli.add_flag("--expect-win", run.expectWin, "With --bot: exit with status 1 if a level is lost")->needs(botOption);
  cli.add_flag("--dump-tree", run.dumpTree, "Print the object tree at exit");
  std::vector<std::string> settings;
  cli.add_option("--setting", settings,
                 "NAME=VALUE: a player setting written to the store at start, or a service setting over the data "
                 "directory's settings file")
      ->check(
          [](const std::string& text) {
            const auto assignment = platform::ServiceSettings::ParseAssignment(text);
            if (!assignment) return "expected NAME=VALUE, got " + text;
            const PlayerSettings::Setting* player = PlayerSettings::Find(assignment->first);
            // A name PlayerSettings does not know is let through as a service setting, with its
            // value unchecked here; a player setting must also parse.
            if (player == nullptr || PlayerSettings::Parse(*player, assignment->second)) return std::string{};
            return assignment->first + ": expected " + PlayerSettings::Expected(*player) + ", got " +
                   assignment->second;
          },
          "NAME=VALUE");
  cli.add_option("--screenshot", run.screenshot, "Write a PNG of the frame at --at seconds")
      ->check(OutputFile("the PNG"));
  cli.add_option("--at", run.screenshotAt, "Real seconds into the run of the --screenshot frame (default 0: the first)")
      ->check(Seconds(true));
  cli.add_option("--audio-out", run.audioOut, "Write the whole run's sound mix to this WAV file")
      ->check(OutputFile("the WAV"));

  CLI::Option* recordOption =
      cli.add_option("--record", run.record, "Record the session into this file as it is played (JSON lines)");
  CLI::Option* replayOption =
      cli.add_option("--replay", run.replayFile, "Play a recorded session again, headless unless --window")
          ->check(CLI::ExistingFile)
          ->excludes(recordOption)
          ->excludes(scriptOption)
          ->excludes(botOption);
  // The recording holds these; a replay given others would play another game.
  for (const char* recorded : {"--seed", "--scene", "--setting", "--dt"}) {
    // get_option throws for a name not yet added, so this loop has to stay below the options it
    // lists.
    replayOption->excludes(cli.get_option(recorded));
  }
  cli.add_flag("--window", run.replayWindow, "With --replay: play it in a window")->needs(replayOption);
  cli.add_flag("--replay-anyway", run.replayAnyway, "With --replay: play it though the asset files differ")
      ->needs(replayOption);

  CLI::App* store = cli.add_subcommand("store", "Read and write the store: dump | get KEY | set KEY KIND VALUE");
  std::vector<std::string> storeWords;
  std::filesystem::path storeDirectory;
  store->add_option("words", storeWords, "dump | get KEY | set KEY int|float|string VALUE")->required();
  // A --data-dir after the word "store" lands here, one before it in run.dataDirectory; the
  // dispatch below prefers this one.
  store->add_option("--data-dir", storeDirectory, "Folder of the store");

  CLI::App* check = cli.add_subcommand("check-assets", "Load every scene and prefab and report every problem");
  std::filesystem::path checkAssets;
  check->add_option("--assets", checkAssets, "Asset folder checked with the game's own")->check(CLI::ExistingDirectory);

  CLI::App* toScript =
      cli.add_subcommand("script-from-recording", "Print an input script that plays a recording's pointer and keys");
  std::filesystem::path recording;
  toScript->add_option("recording", recording, "The recording (--record FILE)")->required()->check(CLI::ExistingFile);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    err << "sniper: " << error.what() << "\nRun with --help for the options.\n";
    return kBadUsage;
  }

  if (store->parsed())
    return StoreMain(storeWords, storeDirectory.empty() ? run.dataDirectory : storeDirectory, out, err);
  // As with the store's folder, the subcommand's own --assets wins over one given before it.
  if (check->parsed()) return AssetCheck::Run(checkAssets.empty() ? run.extraAssets : checkAssets, out, err);
  if (toScript->parsed()) return ScriptFromRecording::Run(recording, out, err);

  // The count tells a given zero from an absent option: "--frames 0" sets run.frames to 0, while
  // no --frames leaves it unset.
  if (seedOption->count() > 0) run.seed = seed;
  if (secondsOption->count() > 0) run.seconds = seconds;
  if (framesOption->count() > 0) run.frames = frames;
  if (levelsOption->count() > 0) run.levels = levels;
  for (const std::string& setting : settings) {
    // Both dereferences in this loop rely on the --setting check, which has already put each text
    // through the same two parsers.
    auto [name, value] = *platform::ServiceSettings::ParseAssignment(setting);
    if (const PlayerSettings::Setting* player = PlayerSettings::Find(name)) {
      run.playerSettings.emplace_back(std::move(name), *PlayerSettings::Parse(*player, value));
    } else {
      run.settings.emplace_back(std::move(name), std::move(value));
    }
  }
  if (!run.replayFile.empty()) return ReplayRun::Run(run, out, err);
  return GameRun::Run(run, out, err);
}

}  // namespace app
