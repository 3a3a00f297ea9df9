// The automated player's choice of what to shoot: the shot that takes the most
// standing targets, coins while bullets are spare, the nearest to the view
// among equals, and what it gave up on last; never a target a load is already
// falling on, nor a barrel whose blasts would take a civilian.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "actors/Enemy.h"
#include "actors/TriggerAction.h"
#include "app/ShotPicker.h"
#include "level/Level.h"
#include "level/LevelShotTest.h"
#include "platform/core/GameObject.h"

namespace app {
namespace {

using leveltest::kFar;
using leveltest::kNear;
using nlohmann::json;

// Builds one scene object in the form the scene loader reads, with the position spelled out as a
// three-number array because the scene data is JSON rather than a glm vector.
json At(const char* prefab, const std::string& name, glm::vec3 position) {
  return {{"prefab", prefab}, {"name", name}, {"position", {position.x, position.y, position.z}}};
}

// A third target beside the near one, within a barrel's blast of both.
constexpr glm::vec3 kBeside = kNear + glm::vec3(1.6f, 0.0f, 0.0f);
// Equally far from both targets on the ground plane: kNear and kBeside are 1.6 apart in x, so this
// point is 0.8 in x and 0.9 in z from each, about 1.2 away.
constexpr glm::vec3 kBetween = kNear + glm::vec3(0.8f, 0.0f, 0.9f);
// Hangs a load a metre above a standing target's head.
constexpr float kHookAbove = 6.2f;

// Every level here has three targets. Near and Far hang under CharHolder_Parant while Beside is a
// root object, which is why the paths given to Object differ.
class ShotPickerTest : public leveltest::ShotTest {
 protected:
  // Starts a level with the caller's objects plus Beside. The parameter is copied before the
  // append, so the caller's list stays as it was, and charToKill counts all three targets.
  Level& Start(int ammo, const json& more) {
    json beside = leveltest::TargetInstance("Beside", "Beside", {kBeside.x, kBeside.y + 1.0f, kBeside.z});
    beside["overrides"][""] = {{"components", {{"Enemy", {{"charID", 2}}}}}};
    json objects = more;
    objects.push_back(beside);
    return StartLevel({{"charToKill", 3}, {"ammoCount", ammo}}, objects);
  }
  // Asks the picker afresh on each call, so the answer follows the current view and the give-ups
  // so far. No choice becomes the word "nothing", which keeps a null out of the comparisons.
  std::string Picked(const Level& level) {
    const platform::GameObject* next = picker_.Next(level);
    return next == nullptr ? "nothing" : next->Name();
  }
  // Both loads call their release point by the same name, so only the full path tells which one
  // was picked.
  std::string PickedPath(const Level& level) {
    const platform::GameObject* next = picker_.Next(level);
    return next == nullptr ? "nothing" : next->GetTransform().Path();
  }
  // The path must name an object in the loaded scene, since the result is dereferenced as it
  // comes.
  platform::GameObject& Object(const std::string& path) { return *world_.Find(path); }

  // Lives as long as the test, so what it gave up on adds up from one Picked call to the next.
  ShotPicker picker_{world_};
};

TEST_F(ShotPickerTest, AmongTargetsTheOneNearestTheViewGoesFirstAndTheOneGivenUpOnLast) {
  Level& level = Start(5, json::array());
  Face(level, leveltest::Chest(kFar));
  EXPECT_EQ(Picked(level), "Far");
  Face(level, leveltest::Chest(kNear));
  EXPECT_EQ(Picked(level), "Near");

  picker_.GaveUpOn(Object("CharHolder_Parant/Near"));
  EXPECT_EQ(Picked(level), "Beside") << "beside the near target, and not given up on";
  picker_.GaveUpOn(Object("Beside"));
  picker_.GaveUpOn(Object("CharHolder_Parant/Far"));
  // All three now have one give-up each, so that no longer separates them and the view, still on
  // Near, decides.
  EXPECT_EQ(Picked(level), "Near") << "every target given up on once: the nearest again";
}

TEST_F(ShotPickerTest, ABarrelWhoseBlastTakesTwoTargetsBeatsEitherAndSoDoesOneThatSetsItOff) {
  // The second barrel is out of reach of every target, but within the first barrel's blast.
  Level& level = Start(
      5, json::array({At("barrel", "Barrel", kBetween), At("barrel", "Fuse", kBetween + glm::vec3(2.4f, 0.0f, 1.4f))}));
  Face(level, leveltest::Chest(kFar));
  EXPECT_EQ(Picked(level), "Barrel");

  picker_.GaveUpOn(Object("Barrel"));
  EXPECT_EQ(Picked(level), "Fuse") << "its blast sets the barrel off";
}

// The worker stands about 1.9 from the fuse but about 4.7 from the barrel, so the barrel is ruled
// out only if the picker follows the chain past the first blast.
TEST_F(ShotPickerTest, ABarrelWhoseChainOfBlastsReachesACivilianIsNeverPicked) {
  // The fuse's blast, set off by the barrel's, reaches the worker and no target.
  const glm::vec3 fuse = kBetween + glm::vec3(2.4f, 0.0f, 1.4f);
  Level& level = Start(5, json::array({At("barrel", "Barrel", kBetween), At("barrel", "Fuse", fuse),
                                       leveltest::Civilian("Worker", fuse + glm::vec3(1.6f, 0.0f, 1.0f))}));
  Face(level, leveltest::Chest(kBetween));
  EXPECT_EQ(Picked(level), "Near");
  picker_.GaveUpOn(Object("CharHolder_Parant/Near"));
  picker_.GaveUpOn(Object("CharHolder_Parant/Far"));
  picker_.GaveUpOn(Object("Beside"));
  EXPECT_EQ(Picked(level), "Near") << "not even a target given up on is worth the worker";
}

// The barrel stands 1 m from Far and takes no more than a direct shot would, so Far itself is
// preferred until it has been given up on.
TEST_F(ShotPickerTest, ABarrelThatTakesOneTargetOnlyGoesForATargetGivenUpOn) {
  Level& level = Start(5, json::array({At("barrel", "Barrel", kFar + glm::vec3(1.0f, 0.0f, 0.0f))}));
  Face(level, leveltest::Chest(kFar));
  EXPECT_EQ(Picked(level), "Far");
  picker_.GaveUpOn(Object("CharHolder_Parant/Far"));
  picker_.GaveUpOn(Object("CharHolder_Parant/Near"));
  picker_.GaveUpOn(Object("Beside"));
  EXPECT_EQ(Picked(level), "Barrel");
}

TEST_F(ShotPickerTest, AReleasePointGoesWhenItsLoadHangsOverTwoTargetsOrOneGivenUpOn) {
  // Halfway between the two targets, 0.8 from each, so one load covers both.
  const glm::vec3 overBoth = (kNear + kBeside) * 0.5f;
  Level& level = Start(5, json::array({At("hanging_load", "Over both", {overBoth.x, kHookAbove, overBoth.z}),
                                       At("hanging_load", "Over far", {kFar.x, kHookAbove, kFar.z})}));
  Face(level, leveltest::Chest(kFar));
  EXPECT_EQ(PickedPath(level), "Over both/Release point");

  picker_.GaveUpOn(Object("Over both/Release point"));
  EXPECT_EQ(Picked(level), "Far") << "the load over the far target alone takes no more than a shot at it";
  picker_.GaveUpOn(Object("CharHolder_Parant/Far"));
  // Near and Beside have not been given up on, yet the view still faces Far and the point above it
  // wins.
  EXPECT_EQ(PickedPath(level), "Over far/Release point");
}

TEST_F(ShotPickerTest, TargetsALoadIsAlreadyFallingOnAreLeftToIt) {
  const glm::vec3 overBoth = (kNear + kBeside) * 0.5f;
  Level& level = Start(5, json::array({At("hanging_load", "Over both", {overBoth.x, kHookAbove, overBoth.z})}));
  // Releases the load directly, without a shot, so the picker has no part in starting the fall.
  Object("Over both/Release point").GetComponent<TriggerAction>()->StartAction();
  Frames(1);
  Face(level, leveltest::Chest(kNear));
  EXPECT_EQ(Picked(level), "Far") << "the near target and the one beside it are under the falling load";

  // With Far dead, the two targets left standing are both under the load, so there is nothing to
  // spend a bullet on.
  Object("CharHolder_Parant/Far").GetComponent<Enemy>()->bamm();
  EXPECT_EQ(Picked(level), "nothing") << "the falling load takes the rest";
}

TEST_F(ShotPickerTest, AMoneyPropGoesFirstOnlyWhileThereAreBulletsToSpare) {
  struct Case {
    int ammo;
    const char* picked;
  };
  // Four bullets for three targets leave one spare for the safe. Three leave none, so the target
  // in view goes first. The picker is shared by both rounds, which is harmless here because
  // nothing is given up on.
  for (const Case c : {Case{4, "Safe"}, Case{3, "Far"}}) {
    Level& level = Start(c.ammo, json::array({At("money_prop", "Safe", kNear + glm::vec3(-2.0f, 0.0f, 0.0f))}));
    Face(level, leveltest::Chest(kFar));
    EXPECT_EQ(Picked(level), c.picked) << c.ammo << " bullets for 3 targets";
  }
}

TEST_F(ShotPickerTest, NothingIsPickedOnceEveryTargetIsDead) {
  Level& level = Start(5, json::array());
  for (Enemy* target : world_.FindAll<Enemy>()) target->bamm();
  EXPECT_EQ(Picked(level), "nothing");
}

}  // namespace
}  // namespace app
