#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "app/GameTypes.h"
#include "level/Level.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene_io/SceneLoader.h"
#include "platform/ui/RectTransform.h"
#include "support/Finger.h"
#include "support/TemporaryDirectory.h"

namespace gametest {

// A world that knows every engine and game component type, with an in-memory
// store and a captured log. The game's static fields are reset before and
// after each test, so no test sees another's counters or a handle into a
// world that is gone.
class GameTest : public testing::Test {
 protected:
  GameTest() {
    app::GameStatics::ResetAll();
    app::GameTypes::RegisterAll(world_.Types());
  }
  ~GameTest() override { app::GameStatics::ResetAll(); }

  void Frames(int count, double realDelta = kFrame) {
    for (int frame = 0; frame < count; ++frame) world_.Frame(realDelta);
  }
  // Runs frames until `seconds` of real time have passed.
  void Seconds(double seconds, double realDelta = kFrame) {
    Frames(static_cast<int>(seconds / realDelta + 0.5), realDelta);
  }

  static constexpr double kFrame = 1.0 / 60.0;

  platform::Log log_{platform::Log::Options{.toStandardError = false, .capture = true}};
  platform::World world_{log_};
};

// A game world that loads scene files a test writes, beside the game's own
// assets (its materials, clips and prefabs).
class GameSceneTest : public GameTest {
 protected:
  GameSceneTest() { world_.SetSceneSource(&loader_); }

  void WriteScene(const std::string& name, const std::string& json) { folder_.Write("scenes/" + name + ".json", json); }

  // A level scene as the player comes to it, the intro skipped.
  Level& StartLevel(const std::string& scene) {
    world_.LoadSceneNow(scene);
    Frames(1);
    Level& level = *world_.FindFirst<Level>();
    level.SkipCamAnim();
    Frames(1);
    return level;
  }

  testsupport::TemporaryDirectory folder_;
  platform::SceneLoader loader_{app::GameTypes::AssetFolders(folder_.Path())};
};

// Such a world played through a finger, which taps the interface where a player would.
class FingerTest : public GameSceneTest {
 protected:
  FingerTest() { world_.SetInputSource(&finger_); }

  // Presses the element at `path` at its centre, and lifts a frame later.
  void Tap(const std::string& path) {
    const platform::GameObject* element = world_.Find(path);
    ASSERT_NE(element, nullptr) << path << " is not on screen";
    const glm::vec2 at = element->GetComponent<platform::RectTransform>()->ScreenCenter();
    finger_.Then([at](platform::Input& input) { input.Press(at); });
    Frames(1);
    finger_.Then([at](platform::Input& input) { input.Lift(at); });
    Frames(1);
  }

  // The shipped level 1 as the start screen's button starts it, with the intro over.
  Level& PlayLevelOne() {
    WriteScene("first", R"({"objects": [{"name": "Manager",
                                         "components": [{"type": "ScenesManager"}, {"type": "IntRandom"}]}]})");
    world_.LoadSceneNow("first");
    world_.Frame(kFrame);
    world_.LoadSceneNow("level1");
    world_.Frame(kFrame);
    Level& level = *world_.FindFirst<Level>();
    level.SkipCamAnim();
    return level;
  }

  testsupport::Finger finger_;
};

}  // namespace gametest
