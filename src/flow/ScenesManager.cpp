#include "flow/ScenesManager.h"

#include "analytics/MyAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using Tarnwick::Scripts::MyAnalytics::MyAnalytics;

namespace {

// Above every other interface of the game; only the ad overlay draws higher.
constexpr int kFadeSortingOrder = 9999;

// Clears the manager's loading flag however the fade routine ends.
class LoadingMark {
 public:
  explicit LoadingMark(bool& loading) noexcept : loading_(loading) { loading_ = true; }
  ~LoadingMark() { loading_ = false; }
  LoadingMark(const LoadingMark&) = delete;
  LoadingMark& operator=(const LoadingMark&) = delete;

 private:
  bool& loading_;
};

}  // namespace

void ScenesManager::OnCreated() {
  if (!scenesManager) {
    scenesManager = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
  }
  MyAnalytics::SetLevelsRandomizer(true);
  MyAnalytics::SetUniqueLevelsCount(levelsCount);

  const platform::KeyValueStore& store = GetWorld().Store();
  levelTotalCounter = store.GetInt("levelTotalCounter", 1);
  levelNumberCurrent = store.GetInt("levelN", 1);
  levelNRand = store.GetInt("levelNRand", 1);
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
  const std::string name = "level" + std::to_string(scene);
  ScenesManager* manager = scenesManager.Get();
  if (manager == nullptr) return;
  if (manager->loading_) {
    manager->GetWorld().GetLog().Info("scenes: \"{}\" is not loaded: another level is loading", name);
    return;
  }
  manager->StartRoutine(manager->FastLoad(name));
}

platform::Routine ScenesManager::FastLoad(std::string name) {
  const LoadingMark mark(loading_);
  const platform::Time& time = GetWorld().GetTime();

  float timer = 0.0f;
  do {
    timer += fadeSpeed * time.DeltaTime();
    SetFadeAlpha(timer);
    co_await platform::NextFrame();
  } while (timer < 1.0f);

  SetFadeAlpha(1.0f);
  GetWorld().LoadScene(name);
  co_await platform::Wait(waitOnLoadEnd);

  timer = 1.0f;
  do {
    timer -= fadeSpeed * time.DeltaTime();
    SetFadeAlpha(timer);
    co_await platform::NextFrame();
  } while (timer > 0.0f);
  SetFadeAlpha(0.0f);
}

void ScenesManager::SetFadeAlpha(float alpha) const {
  if (!fadeImage) return;
  auto* image = fadeImage->GetComponent<platform::Image>();
  if (image == nullptr) return;
  image->SetColor({fadeColor.r, fadeColor.g, fadeColor.b, alpha});
}

void ScenesManager::AnalyticsStart(platform::World& world) {
  levelNumberCurrent = world.Store().GetInt("levelN", 1);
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
