#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/ClickableButtons.h"
#include "app/FingerAim.h"
#include "app/ScriptClick.h"
#include "app/ScriptEvent.h"
#include "app/ShotPicker.h"
#include "app/WinScreenTurn.h"
#include "platform/core/Handle.h"
#include "platform/input/InputSource.h"

class Level;

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace app {

// Plays the game from its start screen as a player would, through the same
// pointer a finger drives: it presses start, waits in each level for the
// heads-up display to come up after the intro, aims at what ShotPicker
// chooses and holds until the shot fires, waits for the bullet, and so on
// until an end screen offers a button; NEXT after a win, RETRY after a loss.
// Between a win and NEXT it answers the bonus box and shops (WinScreenTurn).
// An ad that comes up is watched until it can be closed, and closed.
//
// For every finished level it writes one line:
//   level 3 level3 won shots 4/5 game 21.4 s coins +75 (131) weapon 1 bought mask 1 (50)
// the level's number and scene, won or lost, bullets fired of the level's
// ammunition, game seconds from the level's start to its end screen, the
// coins it earned with the wallet after the win screen, the weapon it played
// with (its index in the level's weapon list), and what it claimed from the
// bonus box and bought in the shop.
class AutoPlayer final : public platform::InputSource {
 public:
  struct Options {
    // Stop after this many finished levels; unset: play on.
    std::optional<int> levels;
    // A lost level ends the run as a failure.
    bool expectWin = false;
  };

  // With no level finished in this many game seconds the player is stuck: the run ends as a failure.
  static constexpr double kStuckSeconds = 240.0;
  // Real seconds the finger tries for a clean shot at one thing before trying another.
  static constexpr double kPatienceSeconds = 8.0;

  AutoPlayer(platform::World& world, Options options, std::ostream& out);

  void Poll(platform::Input& input, double realTime) override;

  // A level was lost under expectWin, or the player got stuck.
  [[nodiscard]] bool Failed() const noexcept { return failed_; }

 private:
  void StartLevel(Level& level);
  void FinishLevel(const Level& level, bool won);
  // The win screen's bonus box and shop, before NEXT; false once the turn is over (or the level was not won).
  bool TakeWinScreenTurn(const Level& level, platform::Input& input, double realTime);
  // Presses a button that leaves the screen.
  void Click(const char* selector);
  void Press(const char* selector);
  // True while a full-screen ad is up: it is watched to the end, then closed.
  bool WatchAd();
  void StepFinger(platform::Input& input, double realTime);
  void Stop(bool failed);
  [[nodiscard]] bool Offered(const char* componentType, const char* operation);

  platform::World& world_;
  Options options_;
  std::ostream& out_;
  ScriptClick clicker_;
  std::optional<ScriptEvent> click_;
  // What the screen offers in this poll, taken at its first question.
  std::optional<ClickableButtons> buttons_;
  // A fresh judgement for every level.
  std::optional<ShotPicker> picker_;
  std::optional<FingerAim> finger_;
  std::optional<WinScreenTurn> winTurn_;
  platform::Handle<Level> level_;
  // A button that leaves the screen has been pressed: nothing more until the next level is up.
  bool leaving_ = false;
  // The heads-up display has been up in this level: its end screens are real.
  bool played_ = false;
  bool stopped_ = false;
  bool failed_ = false;
  int finished_ = 0;
  double lastProgress_ = 0.0;
  // The level under way, as it was when it started.
  int levelNumber_ = 0;
  std::string sceneName_;
  double startedAt_ = 0.0;
  int coinsAtStart_ = 0;
  int weapon_ = 0;
};

}  // namespace app
