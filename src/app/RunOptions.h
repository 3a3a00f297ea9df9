#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class RecordingPlayer;

// How `sniper` was asked to run the game (everything but the subcommands).
struct RunOptions {
  bool headless = false;
  double frameTime = 1.0 / 60.0;        // --dt: real seconds per headless frame
  std::filesystem::path dataDirectory;  // --data-dir; empty: the default place
  std::filesystem::path logFile;        // --log; empty: standard error only
  std::optional<std::uint32_t> seed;    // --seed; unset: drawn at start and logged
  std::string scene = "start";          // --scene: the first scene
  std::filesystem::path extraAssets;    // --assets: searched before the game's own
  std::optional<double> seconds;        // --seconds: stop after this much real time
  std::optional<std::int64_t> frames;   // --frames: stop after this many frames
  std::filesystem::path script;         // --script: input script; empty: none
  bool bot = false;                     // --bot: the automated player plays
  std::optional<int> levels;            // --levels: the automated player stops after this many levels
  bool expectWin = false;               // --expect-win: a level the automated player loses fails the run
  bool dumpTree = false;                // --dump-tree: print the object tree at exit
  // --setting NAME=VALUE, in order: service settings over the data directory's file
  std::vector<std::pair<std::string, std::string>> settings;
  // --setting KEY=VALUE naming a player setting, in order: written to the store before the first scene
  std::vector<std::pair<std::string, int>> playerSettings;
  std::filesystem::path screenshot;  // --screenshot: PNG of one frame; empty: none
  double screenshotAt = 0.0;         // --at: real seconds into the run of that frame
  std::filesystem::path audioOut;    // --audio-out: WAV of the whole run's mix; empty: none
  std::filesystem::path record;      // --record: the session's recording; empty: none
  std::filesystem::path replayFile;  // --replay: a recording to play again; empty: none
  bool replayWindow = false;         // --window: play the replay in a window
  bool replayAnyway = false;         // --replay-anyway: replay though the asset files differ
  // What plays a replay's recorded frames, set up by ReplayRun; null: no replay.
  std::shared_ptr<RecordingPlayer> replay;
};

}  // namespace app
