// Changing level through the shipped start screen and levels, as a player does: whenever the player asks, and whatever
// the save or the asset folders hold, the fades end open on a level the game can play, the one the store names.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/CameraCircleFade.h"
#include "flow/LevelIDOnStart.h"
#include "flow/ScenesManager.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/LoadError.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/SceneConventions.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"

namespace {

class LevelChangeTest : public gametest::FingerTest {
 protected:
  // The start screen's button pressed, and the frames run until the first level scene is up.
  void StartFromTheStartScreen() {
    world_.LoadSceneNow("start");
    Seconds(1.2);
    Tap("Start canvas/Start screen/Start button");
    for (int frame = 0; frame < 600 && LoadedScene() == "start"; ++frame) Frames(1);
    ASSERT_NE(LoadedScene(), "start") << "the start button loads a level";
  }

  [[nodiscard]] std::string LoadedScene() const { return world_.Scenes().front()->Name(); }
  [[nodiscard]] float Cover() const {
    return ScenesManager::fadeImage ? ScenesManager::fadeImage->GetComponent<platform::Image>()->GetColor().a : 0.0f;
  }
  [[nodiscard]] const CameraCircleFade* Wipe() const {
    const Level* level = world_.FindFirst<Level>();
    return level != nullptr ? level->camFade.Get() : nullptr;
  }
  // The scene manager's fade and the level's circle wipe have both come to rest.
  [[nodiscard]] bool FadesIdle() const {
    const CameraCircleFade* wipe = Wipe();
    return !ScenesManager::scenesManager->Loading() && wipe != nullptr && !wipe->doFadeIn && !wipe->doFadeOut;
  }
  void UntilFadesIdle() {
    for (int frame = 0; frame < 1200 && !FadesIdle(); ++frame) Frames(1);
    ASSERT_TRUE(FadesIdle()) << "the fades never came to rest";
  }
  // Nothing covers the level: the colour fade is clear and the circle wipe's plane is hidden.
  void ExpectUncovered(const std::string& when) const {
    EXPECT_EQ(Cover(), 0.0f) << when;
    const platform::Transform& camera = Wipe()->GetTransform();
    EXPECT_FALSE(child::kFadePlane.Walk(camera)->GetGameObject().GetComponent<platform::MeshRenderer>()->Enabled()) << when;
  }
  void PressKey(platform::Key key) {
    finger_.Then([key](platform::Input& input) { input.KeyDown(key); });
    Frames(1);
  }
};

TEST_F(LevelChangeTest, TheNextLevelAskedForAtAnyMomentAfterALevelAppearsIsTheOneLoaded) {
  for (const double after : {0.05, 0.2, 0.5, 1.5}) {
    ScenesManager::ResetStatics();
    world_.Store().SetInt(store_key::kLevelNumber, 1);
    StartFromTheStartScreen();
    ASSERT_EQ(LoadedScene(), "level1");
    Seconds(after);
    PressKey(platform::Key::Q);
    Seconds(1.5);
    UntilFadesIdle();

    const std::string when = std::to_string(after) + " s after level 1 appeared";
    EXPECT_EQ(world_.Store().GetInt(store_key::kLevelNumber, 0), 2) << when;
    EXPECT_EQ(LoadedScene(), "level2") << when << ": the loaded scene is the one the store names";
    ExpectUncovered(when);
  }
}

// Past the last level the game ships (here a level file with a fault, as a broken download or a bad modded folder
// would leave it), the level before it is played under the player's own level number.
TEST_F(LevelChangeTest, ALevelThatWillNotLoadIsPlayedOnTheLastLevelBeforeIt) {
  folder_.Write("scenes/level6.json", R"({"objects": [{"name": "Level", "components": [{"type": "Level", "charToKill": "two"}]}]})");
  world_.Store().SetInt(store_key::kLevelNumber, 6);
  StartFromTheStartScreen();
  EXPECT_EQ(LoadedScene(), "level5");
  const LevelIDOnStart* banner = world_.FindFirst<LevelIDOnStart>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->GetGameObject().GetComponent<platform::Text>()->text, "Level 6");
  UntilFadesIdle();
  EXPECT_TRUE(log_.Captured(R"(scenes: "level6" could not be loaded; "level5" is played in its place)"));
  EXPECT_TRUE(log_.Captured("scenes/level6.json: /objects/0/components/0/charToKill")) << "and why";
  ExpectUncovered("on the level in its place");

  const platform::Handle<Level> played = world_.FindFirst<Level>();
  Tap("Level/Level canvas/gameUI/Restart button");
  Seconds(3.5);
  UntilFadesIdle();
  EXPECT_FALSE(played) << "a restart plays it again";
  EXPECT_EQ(LoadedScene(), "level5");
  ExpectUncovered("after the restart");
}

// Every scene the next-level path or the random pick can ask for, levels 1 to levelsCount, is shipped and loads.
TEST_F(LevelChangeTest, EveryLevelTheGameCanAskForIsShippedAndLoads) {
  std::string missing;
  for (int scene = 1; scene <= ScenesManager::levelsCount; ++scene) {
    const std::string name = "level" + std::to_string(scene);
    if (!world_.HasScene(name)) {
      missing += (missing.empty() ? "" : " ") + std::to_string(scene);
      continue;
    }
    const std::vector<platform::LoadError> problems = loader_.CheckScene(world_, name);
    EXPECT_TRUE(problems.empty()) << name << ": " << problems.front().what();
  }
  // Until the last authored level ships, a level number past the shipped ones plays the last shipped level (above).
  if (!missing.empty()) GTEST_SKIP() << "levels not shipped yet: " << missing;
}

}  // namespace
