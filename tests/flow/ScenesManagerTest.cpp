// The scene manager: its counters, its fade overlay and loading levels by number.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "flow/ScenesManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"

namespace {

// Stand-ins for more levels than the game ships, so every test loads its own
// and the one past them is missing whatever the game ships.
constexpr int kStandInLevels = 40;

// Starts a scene with a lone ScenesManager and loads tiny levels from it. The manager, its
// counters and its overlay are reached through statics, so most checks need StartFirstScene to
// have run.
class ScenesManagerTest : public gametest::GameSceneTest {
 protected:
  ScenesManagerTest() {
    WriteScene("first", R"({"objects": [{"name": "Manager", "components": [{"type": "ScenesManager"}]}]})");
    for (int level = 1; level <= kStandInLevels; ++level) {
      WriteScene("level" + std::to_string(level),
                 R"({"objects": [{"name": "Level )" + std::to_string(level) + R"("}]})");
    }
  }

  // The fields are pasted into the component's JSON as they are, so they must be comma-separated
  // members. A changed "first" scene stays on disk for the rest of the test.
  void StartFirstScene(const std::string& fields = "") {
    if (!fields.empty()) {
      WriteScene("first",
                 R"({"objects": [{"name": "Manager", "components": [{"type": "ScenesManager", )" + fields + "}]}]}");
    }
    world_.LoadSceneNow("first");
    world_.Frame(kFrame);
  }

  // Follows fadeImage without a check, so a manager must have built its overlay first.
  [[nodiscard]] platform::Image& Cover() const { return *ScenesManager::fadeImage->GetComponent<platform::Image>(); }
  // Looks for an object, not a scene: the file level7 holds an object called "Level 7".
  [[nodiscard]] bool Showing(const std::string& name) const { return world_.Find(name) != nullptr; }
};

TEST_F(ScenesManagerTest, AFirstRunStartsAtLevelOneAndBuildsAnInvisibleOverlayAboveEverything) {
  StartFirstScene();

  ASSERT_TRUE(ScenesManager::scenesManager);
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 1);
  EXPECT_EQ(ScenesManager::levelNRand, 1);
  EXPECT_EQ(ScenesManager::levelTotalCounter, 1);
  ASSERT_TRUE(ScenesManager::fadeCanvas);
  EXPECT_EQ(ScenesManager::fadeCanvas->Name(), "Fade canvas");
  EXPECT_EQ(ScenesManager::fadeCanvas->GetComponent<platform::Canvas>()->sortingOrder, 9999);
  EXPECT_EQ(Cover().GetColor(), (platform::Color{1.0f, 1.0f, 1.0f, 0.0f}));
  // The overlay lies above everything even when invisible, so catching the pointer would keep it
  // from the game below.
  EXPECT_FALSE(Cover().catchesPointer);
}

TEST_F(ScenesManagerTest, TheCountersComeFromTheStore) {
  platform::KeyValueStore& store = world_.Store();
  store.SetInt(store_key::kLevelNumber, 34);
  store.SetInt(store_key::kRandomScene, 12);
  store.SetInt(store_key::kLevelTotalCounter, 40);
  StartFirstScene();
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 34);
  EXPECT_EQ(ScenesManager::levelNRand, 12);
  EXPECT_EQ(ScenesManager::levelTotalCounter, 40);
}

TEST_F(ScenesManagerTest, ALoadFadesOutLoadsTheLevelByNumberHoldsAndFadesBackToExactlyZero) {
  StartFirstScene(R"("fadeSpeed": 2, "fadeColor": [0, 0, 1])");
  ScenesManager::LoadSceneFixed(7);

  // The limit ends the loop if the level never appears; the time check below then fails instead of
  // the test hanging.
  int framesToLoad = 0;
  while (!Showing("Level 7") && framesToLoad < 200) {
    world_.Frame(kFrame);
    ++framesToLoad;
  }
  // Half a second to cover the screen at twice the default speed.
  EXPECT_NEAR(framesToLoad * kFrame, 0.5, 0.05);
  EXPECT_EQ(Cover().GetColor(), (platform::Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(ScenesManager::scenesManager) << "the manager lives through the load";
  EXPECT_TRUE(ScenesManager::fadeCanvas) << "and so does its overlay";

  // Leaves 0.05 seconds of the 0.3 second hold, which is why the clearing measured below takes
  // 0.05 plus 0.5 seconds.
  Seconds(0.25);
  EXPECT_FLOAT_EQ(Cover().GetColor().a, 1.0f) << "the covered screen is held for 0.3 s";

  int framesToClear = 0;
  while (ScenesManager::scenesManager->Loading() && framesToClear < 200) {
    world_.Frame(kFrame);
    ++framesToClear;
  }
  EXPECT_NEAR(framesToClear * kFrame, 0.05 + 0.5, 0.05);
  // Compared exactly: a leftover trace of alpha would keep tinting the game.
  EXPECT_EQ(Cover().GetColor().a, 0.0f);
}

TEST_F(ScenesManagerTest, ARequestWhileTheCoverClosesChangesTheSceneItLoads) {
  StartFirstScene();
  ScenesManager::LoadSceneFixed(3);
  // Half of the one second the cover needs at the default speed, so no scene has been loaded when
  // the second request comes.
  Seconds(0.5);
  ScenesManager::LoadSceneFixed(4);
  // Ample for the rest: about 0.5 seconds to close, 0.3 held and 1 to open.
  Seconds(3.0);

  EXPECT_TRUE(Showing("Level 4")) << "the newest request is the one the stored counters name";
  EXPECT_FALSE(Showing("Level 3"));
  EXPECT_TRUE(log_.Captured(R"(scenes: "level4" is loaded instead of "level3", asked for while the cover closed)"));
  EXPECT_FALSE(ScenesManager::scenesManager->Loading());
  EXPECT_EQ(Cover().GetColor().a, 0.0f);
}

// Once the scene is in, a request is never dropped: the cover closes again from where it stands, without a flash.
TEST_F(ScenesManagerTest, ARequestAfterTheSceneIsInIsCarriedOutFromTheCoverAsItStands) {
  // The three moments meet the cover in different states: at 0.1 seconds it is still held shut, at
  // 0.5 it has opened for about 0.2 seconds, and at 1.0 for about 0.7, leaving an alpha near 0.3.
  for (const double after : {0.1, 0.5, 1.0}) {
    StartFirstScene();
    ScenesManager::LoadSceneFixed(3);
    while (!Showing("Level 3")) world_.Frame(kFrame);
    Seconds(after);
    const float cover = Cover().GetColor().a;
    ScenesManager::LoadSceneFixed(4);
    // Starts from the cover as it stood before the request and keeps the smallest alpha seen until
    // Level 4 is up. A fade restarted from clear, or one that opened first, would pull it below
    // cover.
    float lowest = cover;
    for (int frame = 0; frame < 600 && !Showing("Level 4"); ++frame) {
      world_.Frame(kFrame);
      lowest = std::min(lowest, Cover().GetColor().a);
    }
    EXPECT_TRUE(Showing("Level 4")) << after << " s after the load";
    EXPECT_GE(lowest, cover) << after << " s after the load: the cover never opens before it closes";
    Seconds(2.0);
    EXPECT_FALSE(ScenesManager::scenesManager->Loading());
    EXPECT_EQ(Cover().GetColor().a, 0.0f);
  }
}

// A scene that will not load is never left behind a closed cover: the nearest level below it that loads stands in,
// else the first scene, and the cover opens on it.
TEST_F(ScenesManagerTest, ASceneThatWillNotLoadIsReplacedByTheNearestOneThatDoes) {
  struct Case {
    const char* name;
    int requested;
    const char* broken;  // a level file written with a fault, or nullptr
    const char* shown;
    const char* logged;
  };
  // The search goes down one level at a time: 41 lands on 40, and 5 lands on 3 when 4 is broken
  // too. Below level 1 there is nothing left, so "first" is loaded.
  for (const Case c : {Case{"missing", 41, nullptr, "Level 40", R"(scenes: "level41" could not be loaded; "level40" is played in its place)"},
                       Case{"faulty", 5, "level5", "Level 4", R"(scenes: "level5" could not be loaded; "level4" is played in its place)"},
                       Case{"faulty below too", 5, "level4", "Level 3", R"("level3" is played in its place)"},
                       Case{"nothing below", 1, "level1", "Manager", R"(scenes: "level1" could not be loaded; "first" is played in its place)"}}) {
    // This text is well-formed JSON that the loader refuses for its content, while the one written
    // for level5 below breaks off in the middle, so both kinds of fault are covered.
    if (c.broken != nullptr) WriteScene(c.broken, R"({"objects": [{"name": "Level", "layer": 40}]})");
    // The request is for level 5, which has to fail as well, or the broken level 4 would never be
    // tried.
    if (c.broken != nullptr && std::string(c.broken) == "level4") WriteScene("level5", "{\"objects\": [");
    StartFirstScene();
    // Cleared after the first scene is up, so the lines checked below come from this request
    // alone.
    log_.ClearCaptured();
    ScenesManager::LoadSceneFixed(c.requested);
    Seconds(3.0);
    EXPECT_TRUE(world_.Find(c.shown) != nullptr) << c.name;
    EXPECT_TRUE(log_.Captured(c.logged)) << c.name;
    EXPECT_TRUE(log_.Captured("scene 'level" + std::to_string(c.requested) + "' not loaded")) << c.name << ": the reason is logged";
    EXPECT_FALSE(ScenesManager::scenesManager->Loading()) << c.name;
    EXPECT_EQ(Cover().GetColor().a, 0.0f) << c.name;
    // The files are shared by all cases, so the broken ones are mended here; otherwise a fault
    // from one case would change which level stands in for the next.
    for (int level = 1; level <= kStandInLevels; ++level) {
      WriteScene("level" + std::to_string(level), R"({"objects": [{"name": "Level )" + std::to_string(level) + R"("}]})");
    }
  }
}

// A damaged or hand-edited save is read as the nearest value that names a scene, with a line saying so.
TEST_F(ScenesManagerTest, StoredCountersOutOfRangeAreReadAsTheNearestValidOnes) {
  struct Case {
    int levelN;
    int levelNRand;
    int readN;
    int readRand;
  };
  // levelN is raised to at least 1 and has no upper limit, so 1000 stays. levelNRand is held to 1
  // to 29, so 0 is read as 1 and 30 as 29.
  for (const Case c : {Case{0, 1, 1, 1}, Case{-7, 12, 1, 12}, Case{31, 0, 31, 1}, Case{40, 30, 40, 29},
                       Case{1000, 29, 1000, 29}}) {
    world_.Store().SetInt(store_key::kLevelNumber, c.levelN);
    world_.Store().SetInt(store_key::kRandomScene, c.levelNRand);
    log_.ClearCaptured();
    StartFirstScene();
    EXPECT_EQ(ScenesManager::levelNumberCurrent, c.readN) << c.levelN;
    EXPECT_EQ(ScenesManager::levelNRand, c.readRand) << c.levelNRand;
    EXPECT_EQ(ScenesManager::StoredLevelNumber(world_.Store()), c.readN);
    EXPECT_EQ(ScenesManager::StoredRandomScene(world_.Store()), c.readRand);
    // One line is expected for each counter that had to be changed: the save with 0 and 1 gives
    // one, the save with 1000 and 29 none.
    const int damaged = (c.readN != c.levelN ? 1 : 0) + (c.readRand != c.levelNRand ? 1 : 0);
    int lines = 0;
    // Counted after the two Stored reads above, so it also shows that reading the same damaged
    // values again adds no further lines.
    for (const std::string& line : log_.CapturedLines()) lines += line.find("names no scene the game has") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, damaged) << c.levelN << ", " << c.levelNRand;
    EXPECT_EQ(world_.Store().GetInt(store_key::kLevelNumber, 0), c.levelN) << "the save itself is left as it is";
    if (c.levelNRand == 30) {
      EXPECT_TRUE(log_.Captured(R"(scenes: the stored "levelNRand" 30 names no scene the game has; it is read as 29)"));
    }
    // Forgets the registered manager so that the next case begins as a first run; a manager made
    // while another is registered would not take its place.
    ScenesManager::ResetStatics();
  }
}

TEST_F(ScenesManagerTest, WithoutAManagerNothingLoads) {
  WriteScene("alone", R"({"objects": [{"name": "Alone"}]})");
  world_.LoadSceneNow("alone");
  ScenesManager::LoadSceneFixed(2);
  // Longer than a full close, hold and open, so a load that had been started would have replaced
  // the scene by now.
  Seconds(3.0);
  EXPECT_TRUE(Showing("Alone"));
}

TEST_F(ScenesManagerTest, AManagerMadeLaterNeitherReplacesNorJoinsTheRegisteredOne) {
  StartFirstScene();
  const platform::Handle<ScenesManager> first = ScenesManager::scenesManager;
  // The first manager outlives this load, so the scene's own manager arrives while one is already
  // registered.
  world_.LoadSceneNow("first");
  world_.Frame(kFrame);

  EXPECT_EQ(ScenesManager::scenesManager, first);
  int managers = 0;
  for (const ScenesManager* manager : world_.FindAll<ScenesManager>()) managers += manager != nullptr ? 1 : 0;
  EXPECT_EQ(managers, 2) << "the later one stays an ordinary object of its scene";
  ScenesManager::LoadSceneFixed(5);
  // Past the second it takes to close, so Level 5 is in, and the scene with the second manager has
  // been dropped.
  Seconds(1.5);
  EXPECT_TRUE(Showing("Level 5"));
  EXPECT_EQ(world_.FindAll<ScenesManager>().size(), 1U) << "and goes with its scene";
}

TEST_F(ScenesManagerTest, TheLevelStartReportsTheSceneNumberPastTheAuthoredLevels) {
  struct Case {
    int levelN;
    int expectedName;
  };
  // 30 is the last number reported as itself; 31 and 34 are reported as 12, the stored random
  // scene.
  for (const Case c : {Case{34, 12}, Case{30, 30}, Case{31, 12}}) {
    platform::KeyValueStore& store = world_.Store();
    store.SetInt(store_key::kLevelNumber, c.levelN);
    store.SetInt(store_key::kRandomScene, 12);
    StartFirstScene();
    ScenesManager::AnalyticsStart(world_);
    // The statics are not reset between cases, so the counter has to follow the store although the
    // first case's manager is still the registered one.
    EXPECT_EQ(ScenesManager::levelNumberCurrent, c.levelN);
    // The journal keeps growing over the cases, so only its newest line belongs to this start.
    const std::string& line = platform::AnalyticsJournal::Of(world_).MemoryLines().back();
    EXPECT_NE(line.find(R"(["level_name","int",)" + std::to_string(c.expectedName) + "]"), std::string::npos)
        << "levelN " << c.levelN << ": " << line;
  }
}

}  // namespace
