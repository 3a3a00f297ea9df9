// The shipped target and civilian: their clips find their bones, a standing
// target now and then looks around, and the target keeps the layout its code expects.

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

// Puts the two character prefabs into real scenes and checks what the running objects show: their
// animation, the child layout that code walks by index, and their material after a blast. Load
// writes the scene named "people" and loads it at once; the blast test writes a scene of its own
// because it needs a bomb volume as a third object. Both then find objects by name and read their
// components.
class CharacterPrefabsTest : public gametest::GameSceneTest {
 protected:
  void Load() {
    WriteScene("people", R"({"objects": [
      {"prefab": "target", "name": "Target", "position": [0, 1, 0]},
      {"prefab": "civilian", "name": "Civilian", "position": [3, 1, 0]}]})");
    world_.LoadSceneNow("people");
  }
};

TEST_F(CharacterPrefabsTest, ATargetLooksAroundNowAndThenAndEveryoneAnimatesWithoutComplaint) {
  Load();
  const platform::Animator& target = *world_.Find("Target")->GetComponent<platform::Animator>();
  // At 60 frames a second the limit below is 30 seconds, which leaves room for about 15 requests
  // for the idle variation, so a run with none of them granted is very unlikely.
  bool lookedAround = false;
  // The standing clip asks for the idle variation every two seconds, about one time in three.
  for (int frame = 0; frame < 60 * 30 && !lookedAround; ++frame) {
    // One frame per check, because a longer step could pass over a short stay in the idle state.
    Frames(1);
    lookedAround = target.IsInState(animation::kIdle);
  }
  EXPECT_TRUE(lookedAround);
  // The message is built only when the expectation fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(log_.CapturedLines().empty()) << log_.CapturedLines().front();
}

TEST_F(CharacterPrefabsTest, TheTargetsBodyIsSeveralMaterialsAndItsParticlesWaitOnChildTwo) {
  Load();
  const platform::Transform& target = world_.Find("Target")->GetTransform();
  EXPECT_GT(child::kBody.Walk(target)->GetGameObject().GetComponent<platform::MeshRenderer>()->MaterialCount(), 1);
  EXPECT_EQ(target.GetChild(2).GetGameObject().Name(), "Blood");
  EXPECT_NE(world_.Find("Target/Body/Head/" + std::string(object_name::kHeadZone)), nullptr);
}

TEST_F(CharacterPrefabsTest, ABlastLeavesEveryoneItReachesCharredDarkRatherThanBrightRed) {
  // The blast sits midway between the two, 1.5 units from each root, so its radius of 2.5 reaches
  // both.
  WriteScene("blast", R"({"objects": [
    {"prefab": "target", "name": "Target", "position": [0, 1, 0]},
    {"prefab": "civilian", "name": "Civilian", "position": [3, 1, 0]},
    {"name": "Blast", "tag": "Bomb", "position": [1.5, 1, 0],
     "components": [{"type": "SphereCollider", "radius": 2.5, "isTrigger": true}]}]})");
  world_.LoadSceneNow("blast");
  Frames(3);

  for (const char* person : {"Target", "Civilian"}) {
    const platform::Transform& body = *child::kBody.Walk(world_.Find(person)->GetTransform());
    const std::shared_ptr<platform::Material> burnt =
        body.GetGameObject().GetComponent<platform::MeshRenderer>()->GetMaterial();
    const platform::Color colour = burnt->GetColor();
    EXPECT_EQ(burnt->Name(), material::kBlood) << person << " was not reached";
    // Together with the next check this means dark but reddish: (0.2, 0.05, 0.05) passes, pure red
    // fails here, and an even grey of 0.1 fails below.
    EXPECT_LT(std::max({colour.r, colour.g, colour.b}), 0.3f) << person << " is not dark";
    EXPECT_GT(colour.r, std::max(colour.g, colour.b)) << person << " keeps no glow of red";
  }
}

}  // namespace
