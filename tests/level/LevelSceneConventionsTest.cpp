// Every level scene the game ships is wired the way the level controller
// relies on: the fade plane first under the camera, five icons of each kind
// with the kill mark at child 2, the end screens' groups, one cross-hair per
// weapon; its people are winnable: every hit zone names its target, one
// target per icon, bullets enough, and every target can be brought into view;
// and its props break, burst and drop as the shots expect.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "actors/GetEnemys.h"
#include "actors/TriggerAction.h"
#include "effects/CameraCircleFade.h"
#include "level/Level.h"
#include "level/MoveCamera.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"
#include "support/ShippedAssets.h"

namespace {

// Degrees in [-180, 180): how far an angle is from straight ahead.
float Signed(float degrees) { return platform::WrapDegrees(degrees + 180.0f) - 180.0f; }

class LevelSceneConventionsTest : public gametest::GameSceneTest, public testing::WithParamInterface<std::string> {
 protected:
  // The scene's one level controller after its first frame; null if there is not exactly one.
  Level* LoadLevel() {
    world_.LoadSceneNow(GetParam());
    world_.Frame(kFrame);
    const std::vector<Level*> levels = world_.FindAll<Level>();
    return levels.size() == 1U ? levels.front() : nullptr;
  }
};

TEST_P(LevelSceneConventionsTest, TheControllerFindsEverythingWhereItLooks) {
  const Level* found = LoadLevel();
  ASSERT_NE(found, nullptr) << "one level controller per level scene";
  const Level& level = *found;
  ASSERT_TRUE(level.Enabled());

  const platform::Transform* planeObject = child::kFadePlane.Walk(level.cam->GetTransform());
  ASSERT_NE(planeObject, nullptr) << child::kFadePlane.What();
  auto* plane = planeObject->GetGameObject().GetComponent<platform::MeshRenderer>();
  ASSERT_NE(plane, nullptr) << child::kFadePlane.What();
  EXPECT_EQ(plane->GetMaterial()->Shader(), "circle_fade");
  EXPECT_TRUE(level.camFade);
  EXPECT_NE(level.cam->GetComponent<MoveCamera>(), nullptr);

  ASSERT_EQ(level.humansIcons.size(), 5U);
  ASSERT_EQ(level.bulletIcons.size(), 5U);
  for (const auto& icon : level.humansIcons) {
    ASSERT_TRUE(icon);
    EXPECT_NE(child::kKillMark.Walk(icon->GetTransform()), nullptr) << child::kKillMark.What();
    EXPECT_EQ(icon->GetTransform().GetParent(), level.humansIcons[0]->GetTransform().GetParent());
  }
  for (const auto& icon : level.bulletIcons) ASSERT_TRUE(icon);
  ASSERT_NE(level.bulletIcons[0]->GetTransform().GetParent()->GetParent(), nullptr) << "the ammunition panel";

  for (const auto* screen : {&level.gameUI, &level.winUI, &level.looseUI, &level.bonusBoxUI, &level.PlayButton}) {
    ASSERT_TRUE(*screen);
    EXPECT_NE((*screen)->GetComponent<platform::CanvasGroup>(), nullptr) << (*screen)->Name() << " has a canvas group";
  }
  const platform::Transform* shopIcon = child::kShopButtonIcon.Walk(level.PlayButton->GetTransform());
  ASSERT_NE(shopIcon, nullptr) << child::kShopButtonIcon.What();
  EXPECT_NE(shopIcon->GetGameObject().GetComponent<platform::Image>(), nullptr) << child::kShopButtonIcon.What();

  EXPECT_EQ(level.crossHair.size(), level.weapons.size());
  EXPECT_TRUE(level.coins && level.coinsButton && level.levelTextWin && level.levelTextLose && level.rewardText);
  EXPECT_TRUE(level.sad1 && level.sad2 && level.zoomTimerImage && level.flash && level.winPart);
  EXPECT_NE(world_.Find(object_name::kCharacters), nullptr);
}

TEST_P(LevelSceneConventionsTest, ItsTargetsCanAllBeKilled) {
  const Level* found = LoadLevel();
  ASSERT_NE(found, nullptr) << "one level controller per level scene";
  const Level& level = *found;
  EXPECT_GE(level.ammoCount, static_cast<float>(level.charToKill)) << "a bullet for every target";

  for (const platform::Collider* zone : world_.FindAll<platform::Collider>()) {
    const platform::GameObject& object = zone->GetGameObject();
    if (object.CompareTag(tag::kTarget)) {
      const auto* link = object.GetComponent<GetEnemys>();
      ASSERT_NE(link, nullptr) << object.GetTransform().Path() << " is a hit zone without GetEnemys";
      EXPECT_TRUE(link->GetEnemy()) << object.GetTransform().Path() << ": enemyPath '" << link->enemyPath
                                    << "' names no active target";
    }
    if (object.CompareTag(tag::kZoom)) {
      EXPECT_EQ(object.Layer(), 9) << object.GetTransform().Path() << ": a zoom volume must not stop the shot";
      EXPECT_TRUE(zone->isTrigger) << object.GetTransform().Path() << ": a zoom volume must be a trigger";
    }
  }

  std::set<int> icons;
  int living = 0;
  for (const Enemy* target : world_.FindAll<Enemy>()) {
    const std::string path = target->GetGameObject().GetTransform().Path();
    EXPECT_GE(target->charID, 0) << path;
    EXPECT_LT(target->charID, level.charToKill) << path << " has no target icon";
    EXPECT_TRUE(icons.insert(target->charID).second) << path << " shares its charID with another target";
    if (target->Alive()) ++living;
  }
  EXPECT_EQ(living, level.charToKill);
}

TEST_P(LevelSceneConventionsTest, EveryTargetAndPropLiesWithinTheAimingLimits) {
  const Level* found = LoadLevel();
  ASSERT_NE(found, nullptr) << "one level controller per level scene";
  const Level& level = *found;
  const platform::Transform& holder = level.camHolder->GetTransform();
  const glm::vec3 start = holder.LocalEulerAngles();
  const float startYaw = Signed(start.y);
  EXPECT_GE(startYaw, level.camRotationMin.x);
  EXPECT_LE(startYaw, level.camRotationMax.x);

  // Aiming sets the holder's yaw in its parent's frame and the camera's pitch
  // on top of the holder's own tilt; the camera rests at the holder's pivot
  // once the intro is over. A prop is shot through a zoom volume of its own,
  // so every volume of the scene, a target's or a prop's, must come into view
  // with nothing in front of what it surrounds (as the level starts).
  const platform::Transform* frame = holder.GetParent();
  for (const platform::Collider* volume : world_.FindAll<platform::Collider>()) {
    const platform::GameObject& object = volume->GetGameObject();
    if (!object.CompareTag(tag::kZoom)) continue;
    const glm::vec3 centre = object.GetTransform().TransformPoint(volume->center);
    glm::vec3 toward = centre - holder.Position();
    if (frame != nullptr) toward = frame->InverseTransformDirection(toward);
    const float yaw = glm::degrees(std::atan2(toward.x, toward.z));
    const float pitch = glm::degrees(std::atan2(-toward.y, std::hypot(toward.x, toward.z))) - Signed(start.x);
    const std::string path = object.GetTransform().Path();
    EXPECT_GE(yaw, level.camRotationMin.x) << path << " is too far left to aim at";
    EXPECT_LE(yaw, level.camRotationMax.x) << path << " is too far right to aim at";
    EXPECT_GE(pitch, level.camRotationMin.y) << path << " is too high to aim at";
    EXPECT_LE(pitch, level.camRotationMax.y) << path << " is too low to aim at";
    // A shot at the volume's centre strikes what the volume is around, not something in front of it.
    const platform::Transform* owner = object.GetTransform().GetParent();
    ASSERT_NE(owner, nullptr) << path << " surrounds nothing";
    const auto shot = platform::PhysicsWorld::Of(world_).RayCast(holder.Position(), centre - holder.Position(),
                                                                 Level::kRayLength, Level::kShotLayers);
    ASSERT_TRUE(shot) << path << ": a shot at it strikes nothing";
    EXPECT_TRUE(shot->GetTransform()->IsChildOf(*owner))
        << path << " is hidden behind " << shot->GetTransform()->Path();
  }
  for (const Enemy* target : world_.FindAll<Enemy>()) {
    int volumes = 0;
    for (const platform::Collider* volume : target->GetGameObject().GetComponentsInChildren<platform::Collider>()) {
      if (volume->GetGameObject().CompareTag(tag::kZoom)) ++volumes;
    }
    EXPECT_GT(volumes, 0) << target->GetGameObject().GetTransform().Path() << " has no zoom volume to aim at";
  }
}

TEST_P(LevelSceneConventionsTest, ItsPropsHoldWhatShotsAndBlastsReachFor) {
  ASSERT_NE(LoadLevel(), nullptr) << "one level controller per level scene";
  for (const platform::Collider* collider : world_.FindAll<platform::Collider>()) {
    const platform::GameObject& object = collider->GetGameObject();
    const std::string path = object.GetTransform().Path();
    if (object.CompareTag(tag::kMoney) || object.CompareTag(tag::kBarrel)) {
      // A shot swaps the prop two levels up: its child 0 (broken) for its child 1 (intact).
      const platform::Transform* form = object.GetTransform().GetParent();
      const platform::Transform* prop = form != nullptr ? form->GetParent() : nullptr;
      ASSERT_NE(prop, nullptr) << path << " must sit two levels below its prop";
      const platform::Transform* broken = child::kBrokenForm.Walk(*prop);
      ASSERT_TRUE(broken && child::kIntactForm.Walk(*prop)) << path << ": its prop needs a broken form and an intact one";
      EXPECT_EQ(form, child::kIntactForm.Walk(*prop)) << path << " belongs to " << child::kIntactForm.What();
      EXPECT_FALSE(broken->GetGameObject().ActiveSelf()) << path << ": the broken form waits, inactive";
    }
    if (object.CompareTag(tag::kLoad) && object.Layer() != layer::kZoom) {
      EXPECT_NE(object.GetComponent<TriggerAction>(), nullptr)
          << path << " can be shot and is tagged \"Trigger\", so it must be a release point";
    }
  }
  for (const TriggerAction* release : world_.FindAll<TriggerAction>()) {
    const std::string path = release->GetGameObject().GetTransform().Path();
    ASSERT_TRUE(release->rb) << path << " holds no load";
    EXPECT_NE(&release->rb->GetGameObject(), &release->GetGameObject()) << path << ": its load would go with it";
    EXPECT_TRUE(release->rb->isKinematic) << path << ": its load must hang until released";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSceneConventionsTest, testing::ValuesIn(testsupport::ShippedLevelScenes()),
                         [](const testing::TestParamInfo<std::string>& scene) { return scene.param; });

}  // namespace
