#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "app/AssetIdentity.h"
#include "app/RecordedFrame.h"
#include "platform/store/KeyValueStore.h"

namespace app {

// A recorded session (--record FILE), read back for --replay. The file is
// JSON lines: one object a line, each ending in a line break, written as the
// run goes, so a run that stops mid-way leaves every line up to its last whole.
//
// Line 1, the header: what a replay must start from to play the same game.
//   {"sniper":"recording","version":1,"seed":5,"scene":"start",
//    "screen":[1080,1920],"window":false,"input":"script",
//    "settings":{"network.reachable":"true"},"journal":0,
//    "store":{"levelN":{"kind":"int","value":3},"money":{"kind":"int","value":40}},
//    "assets":{"hash":"9f3a...","files":{"clips/barrel_blast.json":"0c1d...",...}}}
//   seed       the seed of every random draw
//   scene      the first scene; "assetFolder": DIR, when --assets gave one
//   screen     pixels of the screen at the start
//   window     whether it played in a window; input: what played it
//              ("window", "script", "bot" or "none")
//   settings   every service setting the run had, by name (the keys among
//              them: the file is to be handed over as the settings file would be)
//   journal    the analytics journal's last line number before the run
//   store      every entry of the store at the start, as `sniper store dump`
//              prints them; a float that is not finite is "NaN", "Infinity"
//              or "-Infinity"
//   assets     the asset files' identity (AssetIdentity): one hash, and one
//              per file
//
// Then the frames, in order, a line for one frame or for a stretch of them:
//   {"dt":0.016666668,"idle":59}       59 frames without input
//   {"in":[["down",540,960],["key","Escape"]]}
//                                      one frame with these reports, in order
//   {"moves":[[545.5,962],[551,964]]}  a frame for each position, the pointer
//                                      moving there and nothing else
// Each of these takes "dt" (real seconds of each frame; the first frame line
// must have it), "screen" ([width, height] pixels), "focus" (the window has
// the focus) and "minimised", which hold from the line's first frame until a
// later line changes them; a window out of focus or minimised holds the game
// clock. Reports are ["down"|"move"|"up", x, y] in pixels of the 1080x1920
// reference screen with the origin at the bottom-left, as in input scripts,
// and ["key", "Escape"|"Q"|"F1"|"Back"].
//
// The last line, once the run has ended as it should:
//   {"end":{"frames":1234,"realTime":20.566,"store":{...}}}
// frames and real seconds played, and every store entry at the end. A file
// without it is of a run that stopped early (a crash): it replays as far as
// it goes.
class Recording {
 public:
  struct Header {
    std::uint32_t seed = 0;
    std::string scene = "start";
    std::filesystem::path assetFolder;  // empty: none
    glm::vec2 screen{1080.0f, 1920.0f};
    bool window = false;
    std::string input = "none";
    std::vector<std::pair<std::string, std::string>> settings;
    std::int64_t journalSequence = 0;
    std::vector<platform::StoreEntry> store;
    AssetIdentity assets;
  };
  struct End {
    std::int64_t frames = 0;
    double realTime = 0.0;
    std::vector<platform::StoreEntry> store;
  };
  // Frames in order; a stretch of more than one frame is of frames without
  // input, each like `frame`.
  struct Stretch {
    RecordedFrame frame;
    std::int64_t count = 1;
  };

  // Throws platform::LoadError naming the file, the line, the place in it and
  // what was expected, for a file that cannot be read, is damaged or was cut
  // off inside a line.
  [[nodiscard]] static Recording Load(const std::filesystem::path& path);
  // fileName only names the source in messages. Throws platform::LoadError.
  [[nodiscard]] static Recording Parse(std::string_view text, std::string fileName);

  [[nodiscard]] const std::string& FileName() const noexcept { return fileName_; }
  [[nodiscard]] const Header& GetHeader() const noexcept { return header_; }
  [[nodiscard]] const std::vector<Stretch>& Stretches() const noexcept { return stretches_; }
  [[nodiscard]] const std::optional<End>& GetEnd() const noexcept { return end_; }
  [[nodiscard]] std::int64_t FrameCount() const noexcept;

 private:
  Recording(std::string fileName, Header header, std::vector<Stretch> stretches, std::optional<End> end)
      : fileName_(std::move(fileName)),
        header_(std::move(header)),
        stretches_(std::move(stretches)),
        end_(std::move(end)) {}

  std::string fileName_;
  Header header_;
  std::vector<Stretch> stretches_;
  std::optional<End> end_;
};

}  // namespace app
