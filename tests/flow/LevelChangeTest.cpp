// Changing level through the shipped start screen and levels, as a player does: whenever the player asks, and whatever
// the save or the asset folders hold, the fades end open on a level the game can play, the one the store names.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/JournalReader.h"
#include "effects/CameraCircleFade.h"
#include "flow/IntRandom.h"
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
  [[nodiscard]] static std::string SceneNumbered(int scene) { return "level" + std::to_string(scene); }
  [[nodiscard]] std::string Banner() const {
    const LevelIDOnStart* banner = world_.FindFirst<LevelIDOnStart>();
    return banner != nullptr ? banner->GetGameObject().GetComponent<platform::Text>()->text : "no banner";
  }
  // The level number the newest level start told analytics of.
  [[nodiscard]] int ReportedLevel() {
    return analyticstest::LastEventParameters(world_, "level_start").value("level_name", 0);
  }
  // The frames run until a level other than `left` is up, as a button that leaves a level brings it.
  void UntilAnotherLevel(const platform::Handle<Level>& left) {
    for (int frame = 0; frame < 600 && (left || world_.FindFirst<Level>() == nullptr); ++frame) Frames(1);
    ASSERT_FALSE(left) << "the level was never left";
    ASSERT_NE(world_.FindFirst<Level>(), nullptr) << "no level came after it";
  }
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

// Past the thirtieth level each new level number plays an authored scene drawn for it, under the player's own number,
// and every way of playing it again (the HUD's restart, the lose screen's retry) plays that same scene. The draws of
// one run come from one pool, kept on the scene manager's object through the scene changes.
TEST_F(LevelChangeTest, PastTheThirtiethLevelEveryRestartPlaysTheSceneDrawnForTheLevel) {
  world_.Store().SetInt(store_key::kLevelNumber, 30);
  StartFromTheStartScreen();
  EXPECT_EQ(LoadedScene(), SceneNumbered(30));
  UntilFadesIdle();
  platform::Handle<Level> left = world_.FindFirst<Level>();
  PressKey(platform::Key::Q);
  UntilAnotherLevel(left);

  const int drawn = world_.Store().GetInt(store_key::kRandomScene, 0);
  ASSERT_GE(drawn, 1);
  ASSERT_LE(drawn, 29);
  const auto expectLevel31 = [&](const std::string& when) {
    EXPECT_EQ(LoadedScene(), SceneNumbered(drawn)) << when;
    EXPECT_EQ(Banner(), "Level 31") << when << ": the player's own number, never the scene's";
    UntilFadesIdle();
    EXPECT_EQ(ReportedLevel(), drawn) << when << ": analytics are told the scene played";
    EXPECT_EQ(world_.Store().GetInt(store_key::kLevelNumber, 0), 31) << when;
    EXPECT_EQ(world_.Store().GetInt(store_key::kRandomScene, 0), drawn) << when;
    ExpectUncovered(when);
  };
  expectLevel31("level 31");

  left = world_.FindFirst<Level>();
  Tap("Level/Level canvas/gameUI/Restart button");
  UntilAnotherLevel(left);
  expectLevel31("after the HUD's restart");

  Level& lost = *world_.FindFirst<Level>();
  lost.bulletCount = static_cast<int>(lost.ammoCount);
  lost.CheckCompleteLevel();
  // The retry button wakes a second after the lose screen, which comes half a second after the loss.
  Seconds(2.0);
  left = lost;
  Tap("Level/Level canvas/looseUI/Retry button");
  UntilAnotherLevel(left);
  expectLevel31("after the lose screen's retry");

  left = world_.FindFirst<Level>();
  PressKey(platform::Key::Q);
  UntilAnotherLevel(left);
  const int next = world_.Store().GetInt(store_key::kRandomScene, 0);
  EXPECT_NE(next, drawn) << "a pool gives each scene once";
  EXPECT_EQ(Banner(), "Level 32");
  const IntRandom* pool = world_.FindFirst<IntRandom>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(&pool->GetGameObject(), &ScenesManager::scenesManager->GetGameObject());
  EXPECT_EQ(pool->num.size(), 27u) << "two draws taken from the one pool of 29";
}

// A save at any level, damaged ones too, started from the start screen's button: the scene played, the banner, the
// number analytics are told, and a save that starting leaves as it was.
struct StoredStart {
  const char* name;
  int levelN;
  int levelNRand;
  int scene;
  int shown;
};

void PrintTo(const StoredStart& start, std::ostream* out) {
  *out << "levelN " << start.levelN << ", levelNRand " << start.levelNRand;
}

class StoredLevelStartTest : public LevelChangeTest, public testing::WithParamInterface<StoredStart> {};

TEST_P(StoredLevelStartTest, TheStartButtonPlaysTheStoredLevelUnderItsNumberAndLeavesTheSaveAsItWas) {
  const StoredStart& start = GetParam();
  platform::KeyValueStore& store = world_.Store();
  store.SetInt(store_key::kLevelNumber, start.levelN);
  store.SetInt(store_key::kRandomScene, start.levelNRand);
  StartFromTheStartScreen();

  const auto expectStoredLevel = [&](const std::string& when) {
    EXPECT_EQ(LoadedScene(), SceneNumbered(start.scene)) << when;
    EXPECT_EQ(Banner(), "Level " + std::to_string(start.shown)) << when;
    UntilFadesIdle();
    EXPECT_EQ(ReportedLevel(), start.scene) << when;
    EXPECT_EQ(store.GetInt(store_key::kLevelNumber, 0), start.levelN) << when;
    EXPECT_EQ(store.GetInt(store_key::kRandomScene, 0), start.levelNRand) << when;
    EXPECT_FALSE(store.HasKey(store_key::kLevelTotalCounter)) << when;
  };
  expectStoredLevel("started");

  // The HUD's restart goes by the counters the launch read, and plays the same level again.
  const platform::Handle<Level> left = world_.FindFirst<Level>();
  Tap("Level/Level canvas/gameUI/Restart button");
  UntilAnotherLevel(left);
  expectStoredLevel("restarted");
}

INSTANTIATE_TEST_SUITE_P(Saves, StoredLevelStartTest,
                         testing::Values(StoredStart{"First", 1, 1, 1, 1}, StoredStart{"Seventeenth", 17, 1, 17, 17},
                                         StoredStart{"LastBeforeTheLast", 29, 3, 29, 29},
                                         StoredStart{"LastAuthored", 30, 1, 30, 30},
                                         StoredStart{"FirstDrawn", 31, 7, 7, 31},
                                         StoredStart{"LaterDrawn", 34, 12, 12, 34},
                                         StoredStart{"FarOn", 1000, 29, 29, 1000},
                                         StoredStart{"DrawnSceneZero", 31, 0, 1, 31},
                                         StoredStart{"DrawnSceneThirty", 31, 30, 29, 31},
                                         StoredStart{"LevelZero", 0, 1, 1, 1},
                                         StoredStart{"LevelBelowZero", -5, 1, 1, 1}),
                         [](const testing::TestParamInfo<StoredStart>& start) { return std::string(start.param.name); });

// Every scene the next-level path or the random pick can ask for, levels 1 to levelsCount, is shipped and loads: a
// player is never sent to a stand-in for a level the game promises.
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
  EXPECT_EQ(missing, "") << "levels the game can ask for that are not shipped (scenes/levelN.json)";
}

}  // namespace
