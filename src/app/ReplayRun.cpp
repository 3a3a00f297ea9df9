/*
 * Replays a recording and judges it by the store it leaves behind. Run loads the file, compares
 * the asset files, fills an empty data folder with the recorded store, and hands the recorded
 * seed, scene, settings and frames to GameRun. If every frame was played and the recording has an
 * end, the store is opened again and compared entry by entry with the recorded one. Messages go to
 * err, and the result is the exit status.
 */
#include "app/ReplayRun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/AssetIdentity.h"
#include "app/GameRun.h"
#include "app/GameTypes.h"
#include "app/Recording.h"
#include "app/RecordingPlayer.h"
#include "app/TemporaryFolder.h"
#include "platform/core/LoadError.h"
#include "platform/core/NumberText.h"
#include "platform/log/Log.h"
#include "platform/store/SqliteStore.h"

namespace app {
namespace {

// Returned when the replay cannot start: nothing has been played yet.
constexpr int kBadInput = 2;
// Returned when the whole recording was played but the store ended differently. A failure of the
// run itself keeps GameRun's own status.
constexpr int kNotReached = 1;
// A longer list of differences tells no more than that much moved on.
constexpr std::size_t kMostLinesListed = 10;

// Text is quoted so that the string "3" can be told from the int 3 in a message.
std::string ValueText(const platform::StoreEntry& entry) {
  if (const auto* number = std::get_if<int>(&entry.value)) return std::to_string(*number);
  if (const auto* number = std::get_if<float>(&entry.value)) return platform::ShortestText(*number);
  return "\"" + std::get<std::string>(entry.value) + "\"";
}

// NaN is unequal to itself, so without the extra test a NaN that was replayed faithfully would be
// listed as a difference. The comparison of the values also compares their types: the int 3 is not
// the float 3.
bool SameValue(const platform::StoreEntry& a, const platform::StoreEntry& b) {
  const auto* x = std::get_if<float>(&a.value);
  const auto* y = std::get_if<float>(&b.value);
  if (x != nullptr && y != nullptr && std::isnan(*x) && std::isnan(*y)) return true;
  return a.value == b.value;
}

// How the store's entries differ from the recorded ones, an entry a line, in key order.
std::vector<std::string> StoreDifferences(const std::vector<platform::StoreEntry>& recorded,
                                          const std::vector<platform::StoreEntry>& replayed) {
  std::vector<std::string> differences;
  auto was = recorded.begin();
  auto now = replayed.begin();
  while (was != recorded.end() || now != replayed.end()) {
    // Walks both lists side by side, which works only if both are sorted by key in ascending
    // order. The smaller key is the one the other list lacks: recorded a, c against replayed b, c
    // reports a as missing, then b as not recorded, and then compares the two values of c.
    if (now == replayed.end() || (was != recorded.end() && was->key < now->key)) {
      differences.push_back(was->key + " is missing, recorded " + ValueText(*was));
      ++was;
    } else if (was == recorded.end() || now->key < was->key) {
      differences.push_back(now->key + " is " + ValueText(*now) + ", not recorded");
      ++now;
    } else {
      if (!SameValue(*was, *now)) {
        differences.push_back(now->key + " is " + ValueText(*now) + ", recorded " + ValueText(*was));
      }
      ++was;
      ++now;
    }
  }
  return differences;
}

// Of 13 lines it prints 10 and then "and 3 more".
void WriteList(std::ostream& err, const std::vector<std::string>& lines) {
  const std::size_t shown = std::min(lines.size(), kMostLinesListed);
  for (std::size_t i = 0; i < shown; ++i) err << "  " << lines[i] << '\n';
  if (lines.size() > shown) err << "  and " << lines.size() - shown << " more\n";
}

bool HoldsAnything(const std::filesystem::path& folder) {
  std::error_code error;
  // A folder that does not exist yet holds nothing. One that exists but cannot be looked into
  // counts as holding something, because is_empty answers false on an error, and so it is refused.
  return std::filesystem::exists(folder, error) && !std::filesystem::is_empty(folder, error);
}

// The recorded store, written where the replay will open it.
bool WriteStartingStore(const std::filesystem::path& dataDirectory, const Recording& recording, std::ostream& err) {
  platform::Log log(platform::Log::Options{.toStandardError = true});
  // Local to this function, so the store is closed again before the run opens the same folder;
  // declared after the log it uses, it is also destroyed first.
  platform::SqliteStore store(dataDirectory, log);
  for (const platform::StoreEntry& entry : recording.GetHeader().store) {
    if (const auto* number = std::get_if<int>(&entry.value)) store.SetInt(entry.key, *number);
    if (const auto* number = std::get_if<float>(&entry.value)) store.SetFloat(entry.key, *number);
    if (const auto* text = std::get_if<std::string>(&entry.value)) store.SetString(entry.key, *text);
  }
  // The setters' outcome is not looked at one by one; a single failed save shows up here and stops
  // the replay, which would otherwise start from a different store.
  if (store.Persistent() && store.SaveFailures() == 0) return true;
  err << "sniper: --replay: the recorded store cannot be written to " << store.FilePath().string()
      << " (the log line above says why)\n";
  return false;
}

// Whether the replay's store ended as the recording's did; says how it did not.
bool EndedAsRecorded(const std::filesystem::path& dataDirectory, const Recording& recording, std::ostream& err) {
  platform::Log log(platform::Log::Options{.toStandardError = true});
  const platform::SqliteStore store(dataDirectory, log);
  // The recording must have an end, which Run checks before calling. The store is opened anew from
  // the folder, so what is compared is what the run saved.
  const std::vector<std::string> differences = StoreDifferences(recording.GetEnd()->store, store.Entries());
  if (differences.empty()) {
    err << "sniper: --replay " << recording.FileName() << ": " << recording.FrameCount()
        << " frames played; the store ends as recorded\n";
    return true;
  }
  err << "sniper: --replay " << recording.FileName() << ": the store ends otherwise than recorded:\n";
  WriteList(err, differences);
  return false;
}

}  // namespace

int ReplayRun::Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::shared_ptr<const Recording> recording;
  try {
    recording = std::make_shared<const Recording>(Recording::Load(options.replayFile));
  } catch (const platform::LoadError& error) {
    err << "sniper: --replay: " << error.what() << '\n';
    return kBadInput;
  }
  const Recording::Header& header = recording->GetHeader();

  // A folder given for this replay takes the place of the recorded one, both in the comparison
  // below and in the run.
  const std::filesystem::path assets = options.extraAssets.empty() ? header.assetFolder : options.extraAssets;
  const AssetIdentity current = AssetIdentity::Of(GameTypes::AssetFolders(assets));
  if (const std::vector<std::string> differences = header.assets.DifferencesFrom(current); !differences.empty()) {
    err << "sniper: --replay " << recording->FileName() << ": the asset files are not the ones it was recorded with"
        << " (hash " << current.Hash() << ", recorded " << header.assets.Hash() << "):\n";
    WriteList(err, differences);
    if (!options.replayAnyway) {
      err << "It would not play the recorded game; pass --replay-anyway to play it all the same.\n";
      return kBadInput;
    }
    err << "Playing it all the same (--replay-anyway); from where those files matter, it plays another game.\n";
  }

  // Left-over entries would mix with the recorded ones and change the game, so a folder in use is
  // refused before anything is written to it.
  if (!options.dataDirectory.empty() && HoldsAnything(options.dataDirectory)) {
    err << "sniper: --data-dir " << options.dataDirectory.string()
        << ": holds files already; a replay starts from the recorded store in a folder of its own: name a new or "
           "empty one, or leave --data-dir out for a temporary one\n";
    return kBadInput;
  }
  // Declared at this level because the folder must last through the run and the comparison after
  // it; it goes when Run returns.
  std::optional<TemporaryFolder> temporary;
  if (options.dataDirectory.empty()) {
    try {
      temporary.emplace("sniper-replay");
    } catch (const std::filesystem::filesystem_error& error) {
      err << "sniper: --replay: no data folder for the replay: " << error.what() << '\n';
      return kBadInput;
    }
  }
  const std::filesystem::path dataDirectory = temporary ? temporary->Path() : options.dataDirectory;
  if (temporary) err << "sniper: --replay: its data folder is " << dataDirectory.string() << ", removed afterwards\n";
  if (!WriteStartingStore(dataDirectory, *recording, err)) return kBadInput;

  // Starts from the caller's options and overrides what the recording decides, so that options
  // unrelated to the replay still apply.
  RunOptions replay = options;
  replay.headless = !options.replayWindow;
  replay.dataDirectory = dataDirectory;
  replay.seed = header.seed;
  replay.scene = header.scene;
  replay.extraAssets = assets;
  replay.settings = header.settings;
  // Never more than were recorded, as the player has nothing to give after its last frame. Of 1234
  // recorded frames, asking for 500 plays 500 and asking for 2000 plays 1234.
  replay.frames = std::min(options.frames.value_or(recording->FrameCount()), recording->FrameCount());
  replay.replay = std::make_shared<RecordingPlayer>(recording);
  const int status = GameRun::Run(replay, out, err);

  // The recorded end is comparable only after a full, successful replay. A run cut short by a
  // smaller frame count, or a recording without an end line, returns the run's status with no
  // verdict on the store.
  if (status != 0 || !replay.replay->Finished() || !recording->GetEnd()) return status;
  return EndedAsRecorded(dataDirectory, *recording, err) ? 0 : kNotReached;
}

}  // namespace app
