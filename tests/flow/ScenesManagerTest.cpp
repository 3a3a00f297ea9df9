// The scene manager: its counters, its fade overlay and loading levels by number.

#include <string>

#include <gtest/gtest.h>

#include "flow/ScenesManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/GameTest.h"

namespace {

class ScenesManagerTest : public gametest::GameSceneTest {
 protected:
  ScenesManagerTest() {
    WriteScene("first", R"({"objects": [{"name": "Manager", "components": [{"type": "ScenesManager"}]}]})");
    for (int level = 1; level <= 8; ++level) {
      WriteScene("level" + std::to_string(level),
                 R"({"objects": [{"name": "Level )" + std::to_string(level) + R"("}]})");
    }
  }

  void StartFirstScene(const std::string& fields = "") {
    if (!fields.empty()) {
      WriteScene("first",
                 R"({"objects": [{"name": "Manager", "components": [{"type": "ScenesManager", )" + fields + "}]}]}");
    }
    world_.LoadSceneNow("first");
    world_.Frame(kFrame);
  }

  [[nodiscard]] platform::Image& Cover() const { return *ScenesManager::fadeImage->GetComponent<platform::Image>(); }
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
  EXPECT_FALSE(Cover().catchesPointer);
}

TEST_F(ScenesManagerTest, TheCountersComeFromTheStore) {
  platform::KeyValueStore& store = world_.Store();
  store.SetInt("levelN", 34);
  store.SetInt("levelNRand", 12);
  store.SetInt("levelTotalCounter", 40);
  StartFirstScene();
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 34);
  EXPECT_EQ(ScenesManager::levelNRand, 12);
  EXPECT_EQ(ScenesManager::levelTotalCounter, 40);
}

TEST_F(ScenesManagerTest, ALoadFadesOutLoadsTheLevelByNumberHoldsAndFadesBackToExactlyZero) {
  StartFirstScene(R"("fadeSpeed": 2, "fadeColor": [0, 0, 1])");
  ScenesManager::LoadSceneFixed(7);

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

  Seconds(0.25);
  EXPECT_FLOAT_EQ(Cover().GetColor().a, 1.0f) << "the covered screen is held for 0.3 s";

  int framesToClear = 0;
  while (ScenesManager::scenesManager->Loading() && framesToClear < 200) {
    world_.Frame(kFrame);
    ++framesToClear;
  }
  EXPECT_NEAR(framesToClear * kFrame, 0.05 + 0.5, 0.05);
  EXPECT_EQ(Cover().GetColor().a, 0.0f);
}

TEST_F(ScenesManagerTest, ASecondLoadDuringTheFadeIsIgnored) {
  StartFirstScene();
  ScenesManager::LoadSceneFixed(3);
  Seconds(0.5);
  ScenesManager::LoadSceneFixed(4);
  Seconds(3.0);

  EXPECT_TRUE(Showing("Level 3"));
  EXPECT_FALSE(Showing("Level 4"));
  EXPECT_TRUE(log_.Captured(R"(scenes: "level4" is not loaded: another level is loading)"));

  ScenesManager::LoadSceneFixed(4);
  Seconds(1.5);
  EXPECT_TRUE(Showing("Level 4")) << "once the fade is over, the next load goes ahead";
}

TEST_F(ScenesManagerTest, WithoutAManagerNothingLoads) {
  WriteScene("alone", R"({"objects": [{"name": "Alone"}]})");
  world_.LoadSceneNow("alone");
  ScenesManager::LoadSceneFixed(2);
  Seconds(3.0);
  EXPECT_TRUE(Showing("Alone"));
}

TEST_F(ScenesManagerTest, AManagerMadeLaterNeitherReplacesNorJoinsTheRegisteredOne) {
  StartFirstScene();
  const platform::Handle<ScenesManager> first = ScenesManager::scenesManager;
  world_.LoadSceneNow("first");
  world_.Frame(kFrame);

  EXPECT_EQ(ScenesManager::scenesManager, first);
  int managers = 0;
  for (const ScenesManager* manager : world_.FindAll<ScenesManager>()) managers += manager != nullptr ? 1 : 0;
  EXPECT_EQ(managers, 2) << "the later one stays an ordinary object of its scene";
  ScenesManager::LoadSceneFixed(5);
  Seconds(1.5);
  EXPECT_TRUE(Showing("Level 5"));
  EXPECT_EQ(world_.FindAll<ScenesManager>().size(), 1U) << "and goes with its scene";
}

TEST_F(ScenesManagerTest, TheLevelStartReportsTheSceneNumberPastTheAuthoredLevels) {
  struct Case {
    int levelN;
    int expectedName;
  };
  for (const Case c : {Case{34, 12}, Case{30, 30}, Case{31, 12}}) {
    platform::KeyValueStore& store = world_.Store();
    store.SetInt("levelN", c.levelN);
    store.SetInt("levelNRand", 12);
    StartFirstScene();
    ScenesManager::AnalyticsStart(world_);
    EXPECT_EQ(ScenesManager::levelNumberCurrent, c.levelN);
    const std::string& line = platform::AnalyticsJournal::Of(world_).MemoryLines().back();
    EXPECT_NE(line.find(R"(["level_name","int",)" + std::to_string(c.expectedName) + "]"), std::string::npos)
        << "levelN " << c.levelN << ": " << line;
  }
}

}  // namespace
