#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class GameObject;
class KeyValueStore;
class Log;
class World;
}  // namespace platform

// The one object that lives through every change of scene. It sits in the
// first scene, keeps the level counters the start screen and the level share,
// loads a level scene by number behind a full-screen colour fade drawn on an
// overlay of its own, and passes the level's start, win and failure on to the
// analytics with the level number and difficulty word they need.
//
// Level scenes are named "level" and their scene number, 1 to levelsCount.
class ScenesManager final : public platform::Component {
 public:
  // The registered manager; empty until the first one is made.
  static inline platform::Handle<ScenesManager> scenesManager;
  // Game seconds the fully covered screen is held once the new scene is in.
  float waitOnLoadEnd = 0.3f;
  // Alpha per game second of the fade; 1 fades out in a second and back in another.
  float fadeSpeed = 1.0f;
  // The overlay's colour; its alpha is the fade's own.
  platform::Color fadeColor{1.0f, 1.0f, 1.0f, 1.0f};
  // The number of authored level scenes.
  static inline int levelsCount = 30;
  // The overlay canvas and its full-screen image, made once per run.
  static inline platform::Handle<platform::GameObject> fadeCanvas;
  static inline platform::Handle<platform::GameObject> fadeImage;
  // The player's level number, from 1 and on past the authored scenes ("levelN").
  static inline int levelNumberCurrent = 0;
  // The authored scene played while the level number is past levelsCount ("levelNRand").
  static inline int levelNRand = 0;
  // Levels reached through the next-level sequence, counting from 1 ("levelTotalCounter").
  static inline int levelTotalCounter = 0;

  // Fades out, loads "level" followed by `scene`, fades back in. Does nothing
  // without a registered manager (a level scene started on its own). A request
  // while the cover is still closing changes the scene it will load, so the
  // newest request, which the stored counters name, wins; one made after the
  // scene is in (during the hold or the fade back) starts a new fade from the
  // cover as it is.
  static void LoadSceneFixed(int scene);
  // The fade and load behind LoadSceneFixed, with the full scene name. A scene
  // that will not load (missing, or a file with a fault) is never left behind a
  // closed cover: the nearest authored level below it that loads is played in
  // its place, else the first scene, where the start button waits.
  platform::Routine FastLoad(std::string name);

  // A level scene loaded first, with no start screen before it, on a save that
  // has no level yet, is played as the player's level of its own number, as
  // though the player had got that far: its captions, its tutorial and the
  // level after it go by that number. A save with a level keeps it, and any
  // other scene leaves the counters as they are.
  static void StartAtScene(platform::World& world, std::string_view scene);
  // Refreshes the level number from the store and reports the level's start;
  // past the authored levels the scene played is the number reported.
  static void AnalyticsStart(platform::World& world);
  static void AnaliticsWin(platform::World& world);
  // `progress`: percent of the level's targets killed, 0 to 100.
  static void AnaliticsFailed(platform::World& world, int progress);
  static void AnalyticsSkinUnlock(platform::World& world, const std::string& skinName, const std::string& skinType);

  // The stored "levelN" and "levelNRand", each read as the nearest value the
  // game can play (a level number from 1; a random scene from 1 to
  // levelsCount - 1), so a damaged or hand-edited save never asks for a scene
  // that cannot be there. Given a log, they say there when the save held
  // something else.
  [[nodiscard]] static int StoredLevelNumber(const platform::KeyValueStore& store, platform::Log* log = nullptr);
  [[nodiscard]] static int StoredRandomScene(const platform::KeyValueStore& store, platform::Log* log = nullptr);

  // Whether this manager's fade and load is running.
  [[nodiscard]] bool Loading() const noexcept { return loading_; }

  static void ResetStatics();

  static void Describe(platform::TypeBuilder<ScenesManager>& type) {
    type.Name("ScenesManager")
        .Field("waitOnLoadEnd", &ScenesManager::waitOnLoadEnd)
        .Field("fadeSpeed", &ScenesManager::fadeSpeed)
        .Field("fadeColor", &ScenesManager::fadeColor);
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void Load(std::string name);
  // Loads the scene asked for, or the first of its stand-ins that loads, one
  // attempt a frame while the screen is covered.
  platform::Routine LoadBehindCover();
  [[nodiscard]] std::vector<std::string> ScenesToTry(const std::string& requested) const;
  void SetFadeAlpha(float alpha) const;
  [[nodiscard]] float FadeAlpha() const;

  bool loading_ = false;
  platform::RoutineId fade_;
  // The scene the closing cover is going to load; empty once it is loaded.
  std::string sceneToLoad_;
  // The scene this manager came with: the start screen.
  std::string firstScene_;
};
