#include "flow/ScenesManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "analytics/MyAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shared/StoreKeys.h"

using Tarnwick::Scripts::MyAnalytics::MyAnalytics;

namespace {

// Above every other interface of the game; only the ad overlay draws higher.
constexpr int kFadeSortingOrder = 9999;
constexpr std::string_view kLevelScenePrefix = "level";
// The level number counts on without end; only a number below 1 is out of place.
constexpr int kHighestLevelNumber = std::numeric_limits<int>::max();

// The scene number of a level scene's name ("level7" is 7); 0 for any other scene.
int LevelNumberOf(std::string_view scene) {
  if (!scene.starts_with(kLevelScenePrefix)) return 0;
  const std::string_view digits = scene.substr(kLevelScenePrefix.size());
  int number = 0;
  const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return fault == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

std::string LevelScene(int number) { return std::string(kLevelScenePrefix) + std::to_string(number); }

// The scene manager's lines in the log start "scenes: ".
platform::ModuleLog ScenesLog(platform::Log& log) { return {log, "scenes"}; }

// A stored counter read into [lowest, highest], with a log line when the save held something else.
int StoredWithin(const platform::KeyValueStore& store, platform::Log* log, std::string_view key, int lowest, int highest) {
  const int stored = store.GetInt(key, 1);
  const int read = std::clamp(stored, lowest, highest);
  if (read != stored && log != nullptr) {
    ScenesLog(*log).Warn("the stored \"{}\" {} names no scene the game has; it is read as {}", key, stored, read);
  }
  return read;
}

}  // namespace

void ScenesManager::OnCreated() {
  const bool registering = !scenesManager;
  if (registering) {
    scenesManager = this;
    firstScene_ = GetGameObject().GetScene().Name();
    GetWorld().DontDestroyOnLoad(GetGameObject());
  }
  MyAnalytics::SetLevelsRandomizer(true);
  MyAnalytics::SetUniqueLevelsCount(levelsCount);

  // A damaged save is told of once a run, by the manager that keeps the counters.
  platform::Log* log = registering ? &GetWorld().GetLog() : nullptr;
  const platform::KeyValueStore& store = GetWorld().Store();
  levelTotalCounter = store.GetInt(store_key::kLevelTotalCounter, 1);
  levelNumberCurrent = StoredLevelNumber(store, log);
  levelNRand = StoredRandomScene(store, log);
}

int ScenesManager::StoredLevelNumber(const platform::KeyValueStore& store, platform::Log* log) {
  return StoredWithin(store, log, store_key::kLevelNumber, 1, kHighestLevelNumber);
}

int ScenesManager::StoredRandomScene(const platform::KeyValueStore& store, platform::Log* log) {
  return StoredWithin(store, log, store_key::kRandomScene, 1, levelsCount - 1);
}

void ScenesManager::OnFirstFrame() {
  if (fadeCanvas) return;
  platform::World& world = GetWorld();

  platform::GameObject& canvas = world.CreateObject("Fade canvas");
  canvas.AddComponent<platform::Canvas>().sortingOrder = kFadeSortingOrder;

  platform::GameObject& cover = world.CreateObject("", &canvas.GetTransform());
  auto& rect = cover.AddComponent<platform::RectTransform>();
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetOffsetMin({0.0f, 0.0f});
  rect.SetOffsetMax({1.0f, 1.0f});
  auto& image = cover.AddComponent<platform::Image>();
  image.SetColor({fadeColor.r, fadeColor.g, fadeColor.b, 0.0f});
  // The cover only hides the switch of scenes; presses go on to what is below.
  image.catchesPointer = false;

  world.DontDestroyOnLoad(canvas);
  fadeCanvas = canvas;
  fadeImage = cover;
}

void ScenesManager::LoadSceneFixed(int scene) {
  if (ScenesManager* manager = scenesManager.Get()) manager->Load(LevelScene(scene));
}

void ScenesManager::Load(std::string name) {
  if (!sceneToLoad_.empty()) {
    ScenesLog(GetWorld().GetLog())
        .Info("\"{}\" is loaded instead of \"{}\", asked for while the cover closed", name, sceneToLoad_);
    sceneToLoad_ = std::move(name);
    return;
  }
  if (loading_) StopRoutine(fade_);
  fade_ = StartRoutine(FastLoad(std::move(name)));
}

platform::Routine ScenesManager::FastLoad(std::string name) {
  loading_ = true;
  sceneToLoad_ = std::move(name);
  const platform::Time& time = GetWorld().GetTime();

  // From the cover as it stands: a load asked for while the last one fades back in closes it again without a flash.
  float timer = FadeAlpha();
  do {
    timer += fadeSpeed * time.DeltaTime();
    SetFadeAlpha(timer);
    co_await platform::NextFrame();
  } while (timer < 1.0f);

  SetFadeAlpha(1.0f);
  co_await LoadBehindCover();
  // The hold counts from the load, a frame ago.
  co_await platform::Wait(waitOnLoadEnd - time.DeltaTime());

  timer = 1.0f;
  do {
    timer -= fadeSpeed * time.DeltaTime();
    SetFadeAlpha(timer);
    co_await platform::NextFrame();
  } while (timer > 0.0f);
  SetFadeAlpha(0.0f);
  loading_ = false;
}

platform::Routine ScenesManager::LoadBehindCover() {
  platform::World& world = GetWorld();
  const std::string requested = std::exchange(sceneToLoad_, {});
  for (const std::string& scene : ScenesToTry(requested)) {
    // The scene asked for is always tried, so that the world says why it is not there.
    if (scene != requested && !world.HasScene(scene)) continue;
    const std::uint64_t loadsBefore = world.ScenesLoaded();
    world.LoadScene(scene);
    co_await platform::NextFrame();
    if (world.ScenesLoaded() == loadsBefore) continue;
    if (scene != requested) {
      ScenesLog(world.GetLog()).Warn("\"{}\" could not be loaded; \"{}\" is played in its place", requested, scene);
    }
    co_return;
  }
  ScenesLog(world.GetLog()).Error("neither \"{}\" nor any scene in its place could be loaded", requested);
}

std::vector<std::string> ScenesManager::ScenesToTry(const std::string& requested) const {
  std::vector<std::string> scenes{requested};
  for (int below = LevelNumberOf(requested) - 1; below >= 1; --below) scenes.push_back(LevelScene(below));
  if (!firstScene_.empty() && firstScene_ != requested) scenes.push_back(firstScene_);
  return scenes;
}

float ScenesManager::FadeAlpha() const {
  const platform::Image* image = fadeImage ? fadeImage->GetComponent<platform::Image>() : nullptr;
  return image != nullptr ? image->GetColor().a : 0.0f;
}

void ScenesManager::SetFadeAlpha(float alpha) const {
  if (!fadeImage) return;
  auto* image = fadeImage->GetComponent<platform::Image>();
  if (image == nullptr) return;
  image->SetColor({fadeColor.r, fadeColor.g, fadeColor.b, alpha});
}

void ScenesManager::StartAtScene(platform::World& world, std::string_view scene) {
  const int number = LevelNumberOf(scene);
  if (number < 1 || number > levelsCount) return;
  // A player's own progress is never rewritten by a scene picked to look at:
  // only a save that has no level yet takes the scene's number.
  if (world.Store().HasKey(store_key::kLevelNumber)) {
    levelNumberCurrent = StoredLevelNumber(world.Store(), &world.GetLog());
    return;
  }
  world.Store().SetInt(store_key::kLevelNumber, number);
  levelNumberCurrent = number;
}

void ScenesManager::AnalyticsStart(platform::World& world) {
  levelNumberCurrent = StoredLevelNumber(world.Store());
  const int reported = levelNumberCurrent > levelsCount ? levelNRand : levelNumberCurrent;
  MyAnalytics::LevelStart(world, reported, "easy");
}

void ScenesManager::AnaliticsWin(platform::World& world) { MyAnalytics::LevelWin(world, 0); }

void ScenesManager::AnaliticsFailed(platform::World& world, int progress) {
  MyAnalytics::LevelFailed(world, progress, 0);
}

void ScenesManager::AnalyticsSkinUnlock(platform::World& world, const std::string& skinName,
                                        const std::string& skinType) {
  MyAnalytics::SkinUnlockEvent(world, skinName, skinType);
}

void ScenesManager::ResetStatics() {
  scenesManager = nullptr;
  levelsCount = 30;
  fadeCanvas = nullptr;
  fadeImage = nullptr;
  levelNumberCurrent = 0;
  levelNRand = 0;
  levelTotalCounter = 0;
}
