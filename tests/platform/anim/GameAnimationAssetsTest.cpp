// The game's own state machines keep the names that the game's code relies on:
// characters have "Stand", "Idle", "Die" and "Win", the bonus panel closes on
// "close", and their clips find every bone of the character rig.

#include <string>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene_io/AssetPaths.h"
#include "platform/scene_io/SceneLoader.h"
#include "shared/SceneConventions.h"

namespace platform {
namespace {

class GameAnimationAssetsTest : public testing::Test {
 protected:
  GameAnimationAssetsTest() { world_.SetSceneSource(&loader_); }

  // The rig the character clips are made for: the body turns about the feet,
  // carrying the head and the arms.
  Animator& MakeCharacter() {
    GameObject& root = world_.CreateObject("Character");
    GameObject& body = world_.CreateObject("Body", &root.GetTransform());
    for (const char* part : {"Head", "ArmL", "ArmR"}) world_.CreateObject(part, &body.GetTransform());
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController("character");
    return animator;
  }

  void Seconds(double seconds) {
    for (double run = 0.0; run < seconds; run += 1.0 / 60.0) world_.Frame(1.0 / 60.0);
  }

  SceneLoader loader_{AssetPaths({SNIPER_ASSET_DIR})};
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

TEST_F(GameAnimationAssetsTest, CharactersStandLookAroundCheerAndDie) {
  Animator& character = MakeCharacter();
  EXPECT_EQ(character.CurrentStateName(), "Stand");
  character.SetTrigger(std::string(animation::kIdle));
  Seconds(0.1);
  EXPECT_EQ(character.CurrentStateName(), "Idle");
  Seconds(3.0);
  EXPECT_EQ(character.CurrentStateName(), "Stand") << "the idle variation ends by itself";
  character.SetTrigger(std::string(animation::kWin));
  Seconds(0.1);
  EXPECT_EQ(character.CurrentStateName(), "Win");
  character.SetTrigger(std::string(animation::kDie));
  Seconds(1.0);
  EXPECT_TRUE(character.IsInState(animation::kDie));
  EXPECT_TRUE(log_.CapturedLines().empty()) << log_.CapturedLines().front();
}

TEST_F(GameAnimationAssetsTest, TheBonusPanelClosesOnItsTrigger) {
  Animator& panel = world_.CreateObject("Panel").AddComponent<Animator>();
  panel.SetController("bonus_panel");
  Seconds(0.5);
  panel.SetTrigger("close");
  Seconds(0.5);
  EXPECT_EQ(panel.CurrentStateName(), "Close");
  EXPECT_EQ(panel.GetTransform().LocalScale(), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace platform
