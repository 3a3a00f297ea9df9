/*
 * Plays through repeated Poll calls, each a chain of early returns whose order is the priority: a
 * click under way, an ad, a moving finger, the stuck check, the start button, the win screen, an
 * end screen, then a new shot. StartLevel snapshots the store and the clock, and FinishLevel
 * reports the difference. Actions that span polls live in optionals, so each poll picks up where
 * the last one left off.
 */
#include "app/AutoPlayer.h"

#include <iomanip>
#include <ostream>
#include <sstream>
#include <utility>

#include "flow/ScenesManager.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/store/KeyValueStore.h"
#include "shared/LevelProgress.h"
#include "shared/StoreKeys.h"

namespace app {
namespace {

// The automated player's lines start "bot: ".
platform::ModuleLog BotLog(platform::World& world) { return {world.GetLog(), "bot"}; }

}  // namespace

AutoPlayer::AutoPlayer(platform::World& world, Options options, std::ostream& out)
    : world_(world), options_(options), out_(out), clicker_(world) {}

void AutoPlayer::Poll(platform::Input& input, double realTime) {
  if (stopped_) return;
  buttons_.reset();
  // A click under way owns the pointer: nothing else is looked at until clicker_ reports Done, and
  // the poll in which it does ends there too.
  if (click_) {
    if (clicker_.Step(*click_, input, realTime) == ActionProgress::Done) click_.reset();
    return;
  }
  if (WatchAd()) return;
  Level* level = world_.FindFirst<Level>();
  // Levels are compared as objects, not by number, so a retry that brings up a new Level also
  // starts afresh.
  if (level != nullptr && level != level_.Get()) StartLevel(*level);
  if (finger_) {
    StepFinger(input, realTime);
    return;
  }
  const double now = world_.GetTime().GameTime();
  // StartLevel and FinishLevel both restart this count. It stands above the leaving_ return so
  // that a pressed button which brings up no new level still ends the run.
  if (now - lastProgress_ > kStuckSeconds) {
    BotLog(world_).Error("no level has finished in {} s of game time; stuck {}", kStuckSeconds,
                         level_ ? "in level " + std::to_string(levelNumber_) + " (" + sceneName_ + ")"
                                : std::string("outside any level"));
    Stop(true);
    return;
  }
  if (leaving_) return;
  if (Offered("Level0", "StartGame")) {
    Click("Level0.StartGame");
    return;
  }
  if (level == nullptr) return;
  // Once set it stays set for the level, since the end screens are read when playing may be false
  // again.
  played_ = played_ || level->Progress().playing;
  if (played_ && TakeWinScreenTurn(*level, input, realTime)) return;
  // The end screens are read as a player reads them: by the button they offer once the level has been played.
  if (played_ && (Offered("Level", "NextLevel") || Offered("Level", "RestartLevel"))) {
    const bool won = Offered("Level", "NextLevel");
    // The report comes first because it may stop the run, and then no button is pressed.
    FinishLevel(*level, won);
    if (!stopped_) Click(won ? "Level.NextLevel" : "Level.RestartLevel");
    return;
  }
  // The heads-up display comes up when the intro has played; a bullet in flight decides what is left.
  if (const LevelProgress progress = level->Progress(); !progress.playing || progress.bulletInFlight) return;
  if (platform::GameObject* next = picker_->Next(*level)) {
    finger_.emplace(world_, *level, *next, realTime, kPatienceSeconds);
    StepFinger(input, realTime);
  }
}

void AutoPlayer::StartLevel(Level& level) {
  level_ = level;
  leaving_ = played_ = false;
  picker_.emplace(world_);
  finger_.reset();
  winTurn_.reset();
  levelNumber_ = ScenesManager::StoredLevelNumber(world_.Store());
  sceneName_ = level.GetGameObject().GetScene().Name();
  startedAt_ = lastProgress_ = world_.GetTime().GameTime();
  coinsAtStart_ = world_.Store().GetInt(store_key::kMoney, 0);
  weapon_ = world_.Store().GetInt(store_key::kWeapon, 0);
}

bool AutoPlayer::TakeWinScreenTurn(const Level& level, platform::Input& input, double realTime) {
  const LevelProgress progress = level.Progress();
  // A lost level returns before winTurn_ is made, which leaves FinishLevel the plain wallet to
  // count from.
  if (!progress.over || !progress.EveryTargetKilled() || progress.leaving) return false;
  if (!winTurn_) winTurn_.emplace(world_);
  return winTurn_->Step(input, realTime) == WinScreenTurn::Progress::Busy;
}

void AutoPlayer::FinishLevel(const Level& level, bool won) {
  const int coins = world_.Store().GetInt(store_key::kMoney, 0);
  // With 100 coins at the start, 175 in WalletAfterWin and 125 in the store now, earned is 75
  // while the brackets show 125.
  const int earned = (winTurn_ && winTurn_->WalletAfterWin() ? *winTurn_->WalletAfterWin() : coins) - coinsAtStart_;
  const LevelProgress progress = level.Progress();
  std::ostringstream line;
  line << "level " << levelNumber_ << ' ' << sceneName_ << ' ' << (won ? "won" : "lost") << " shots "
       << progress.bulletsSpent << '/' << progress.bullets << " game " << std::fixed
       << std::setprecision(1) << world_.GetTime().GameTime() - startedAt_ << " s coins " << std::showpos
       << earned << std::noshowpos << " (" << coins << ") weapon " << weapon_ << (winTurn_ ? winTurn_->Notes() : "")
       << "\n";
  out_ << line.str() << std::flush;
  ++finished_;
  lastProgress_ = world_.GetTime().GameTime();
  // Tested before the level count, so a loss in the last wanted level still ends the run as a
  // failure.
  if (!won && options_.expectWin) {
    BotLog(world_).Error("level {} ({}) was lost, and a win was expected", levelNumber_, sceneName_);
    Stop(true);
  } else if (options_.levels && finished_ >= *options_.levels) {
    Stop(false);
  }
}

void AutoPlayer::Click(const char* selector) {
  Press(selector);
  leaving_ = true;
}

// Only queues the click, which Poll plays from its next call on; leaving_ stays as it was, so play
// goes on in the same level after an ad is closed.
void AutoPlayer::Press(const char* selector) {
  ScriptEvent event;
  event.kind = ScriptEvent::Kind::Click;
  event.selector = selector;
  event.location = "bot";
  click_ = std::move(event);
}

// Whatever the ad is, it is watched to its end, as a player waiting to play on would; the game clock stands meanwhile.
bool AutoPlayer::WatchAd() {
  const platform::AdOverlay* ad = world_.FindFirst<platform::AdOverlay>();
  if (ad == nullptr || ad->Closed()) return false;
  if (ad->SecondsLeft() == 0) Press("AdOverlay.Close");
  return true;
}

void AutoPlayer::StepFinger(platform::Input& input, double realTime) {
  const FingerAim::Outcome outcome = finger_->Step(input, realTime);
  if (outcome == FingerAim::Outcome::Aiming) return;
  platform::GameObject* target = finger_->Target();
  // Only a timeout is reported to the picker, and the target may be gone by the time the finger
  // has lifted.
  if (outcome == FingerAim::Outcome::TimedOut && target != nullptr) {
    BotLog(world_).Info("no clean shot at \"{}\" in {} s; trying something else", target->Name(), kPatienceSeconds);
    picker_->GaveUpOn(*target);
  }
  finger_.reset();
}

void AutoPlayer::Stop(bool failed) {
  stopped_ = true;
  failed_ = failed;
  world_.RequestQuit();
}

bool AutoPlayer::Offered(const char* componentType, const char* operation) {
  if (!buttons_) buttons_.emplace(world_);
  return buttons_->LeadingTo(componentType, operation) != nullptr;
}

}  // namespace app
