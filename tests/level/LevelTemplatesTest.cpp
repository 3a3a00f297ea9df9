// The templates the level rig instantiates at a hit, a miss and the win: the
// splats keep the child layout the arrivals rely on and clean up their
// short-lived parts, and the win backdrop is scenery only.

#include <cstddef>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "effects/Blood.h"
#include "effects/PlayOnFloor.h"
#include "level/Level.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

class LevelTemplatesTest : public gametest::GameSceneTest {
 protected:
  // A copy of `prefab` made the way the level makes a splat: at a point on a
  // surface facing along its normal, under the object that was struck.
  // By default the surface is a wall facing the player.
  platform::GameObject& SplatOn(platform::GameObject& original,
                                glm::quat facing = glm::quat(glm::vec3(0.0f, 3.1f, 0.0f))) {
    // Created at its world pose first and parented afterwards with that pose kept, so the struck
    // object's transform does not shift the splat. The default facing is in radians: 3.1 is about
    // 177.6 degrees around y, almost but not exactly turned round.
    platform::GameObject& splat = world_.Instantiate(original, glm::vec3(1.0f, 1.5f, 4.0f), facing);
    splat.GetTransform().SetParent(&struck_.GetTransform(), true);
    return splat;
  }

  // The rig's own templates, one pair per weapon it can equip.
  const Level& Rig() {
    // Each call adds another rig to the world, so a test calls this once and keeps the reference.
    platform::GameObject* rig = world_.InstantiatePrefab("level");
    EXPECT_NE(rig, nullptr);
    const Level* level = rig == nullptr ? nullptr : rig->GetComponent<Level>();
    EXPECT_NE(level, nullptr);
    // A fatal gtest assertion cannot be used in a function that returns a value, and the
    // expectations above do not stop it. The throw ends the test before a null level is
    // dereferenced.
    if (level == nullptr) throw std::runtime_error("the level prefab has no Level");
    return *level;
  }

  // Created in the world by the member initialiser, which works because the base fixture is built
  // first. The world owns the object and the fixture only refers to it.
  platform::GameObject& struck_ = world_.CreateObject("Body");
};

// What a player sees of a splat: every renderer's mesh, material and size and
// every burst's colour and count, so two splats that read alike compare equal.
std::string Look(platform::GameObject& splat) {
  // Three fixed decimals make the text comparable, so differences smaller than that count as the
  // same look. Inactive children are included. A particle system without bursts reads as count 0,
  // and where there are several bursts only the first one's count goes in.
  std::ostringstream look;
  look << std::fixed << std::setprecision(3);
  for (platform::MeshRenderer* renderer : splat.GetComponentsInChildren<platform::MeshRenderer>(true)) {
    const glm::vec3 size = renderer->GetTransform().LossyScale();
    look << renderer->MeshName() << ' ' << renderer->GetMaterial()->Name() << ' ' << size.x << ' ' << size.y << ' '
         << size.z << '|';
  }
  for (const platform::ParticleSystem* burst : splat.GetComponentsInChildren<platform::ParticleSystem>(true)) {
    const platform::Color color = burst->startColor;
    look << color.r << ' ' << color.g << ' ' << color.b << ' ' << burst->startSpeed << ' ' << burst->startSize << ' '
         << (burst->bursts.empty() ? 0 : burst->bursts.front().count) << '|';
  }
  return look.str();
}

TEST_F(LevelTemplatesTest, TheRigHasBothSplatsForEveryWeaponAndTheBackdrop) {
  platform::GameObject* rig = world_.InstantiatePrefab("level");
  ASSERT_NE(rig, nullptr);
  const Level* level = rig->GetComponent<Level>();
  ASSERT_NE(level, nullptr);

  // The sizes are asserted, not merely expected, because the loop uses one weapon index for all
  // the lists and would run past the end of a shorter one.
  ASSERT_EQ(level->bloodPointTemplates.size(), level->weapons.size());
  ASSERT_EQ(level->spitPointTemplates.size(), level->weapons.size());
  for (std::size_t weapon = 0; weapon < level->weapons.size(); ++weapon) {
    ASSERT_TRUE(level->bloodPointTemplates[weapon]) << "weapon " << weapon;
    ASSERT_TRUE(level->spitPointTemplates[weapon]) << "weapon " << weapon;
    EXPECT_NE(child::kSplatKeptPart.Walk(level->bloodPointTemplates[weapon]->GetTransform()), nullptr)
        << "weapon " << weapon << ": " << child::kSplatKeptPart.What();
  }
  EXPECT_TRUE(level->environmentMenuPref);
}

TEST_F(LevelTemplatesTest, EveryWeaponLeavesSplatsOfItsOwn) {
  const Level& level = Rig();
  std::map<std::string, std::size_t> hits;
  std::map<std::string, std::size_t> misses;
  for (std::size_t weapon = 0; weapon < level.weapons.size(); ++weapon) {
    // When the key is already there, emplace inserts nothing and returns the existing entry, so
    // hit.first->second names the earlier weapon in the failure message. Hits and misses have maps
    // of their own, so a hit splat may look like a miss splat.
    const auto hit = hits.emplace(Look(*level.bloodPointTemplates[weapon]), weapon);
    EXPECT_TRUE(hit.second) << "weapon " << weapon << "'s hit splat looks like weapon " << hit.first->second << "'s";
    const auto miss = misses.emplace(Look(*level.spitPointTemplates[weapon]), weapon);
    EXPECT_TRUE(miss.second) << "weapon " << weapon << "'s miss splat looks like weapon " << miss.first->second << "'s";
  }
}

TEST_F(LevelTemplatesTest, AHitStainIsInTheColourOfTheWeaponsBloodBurst) {
  const Level& level = Rig();
  const auto& colors = Blood::WeaponColors();
  // There may be fewer burst colours than weapons but not more, since the loop indexes the
  // templates by colour. Weapons beyond the last colour are not compared.
  ASSERT_LE(colors.size(), level.weapons.size());
  for (std::size_t weapon = 0; weapon < colors.size(); ++weapon) {
    platform::Transform* stain = level.bloodPointTemplates[weapon]->GetTransform().Find("Stain/Stain");
    ASSERT_NE(stain, nullptr) << "weapon " << weapon;
    const platform::Color color = stain->GetGameObject().GetComponent<platform::MeshRenderer>()->GetMaterial()->GetColor();
    EXPECT_NEAR(color.r, colors[weapon].r, 0.01f) << "weapon " << weapon;
    EXPECT_NEAR(color.g, colors[weapon].g, 0.01f) << "weapon " << weapon;
    EXPECT_NEAR(color.b, colors[weapon].b, 0.01f) << "weapon " << weapon;
  }
}

TEST_F(LevelTemplatesTest, EveryHitSplatLeavesItsStainOnTheBodyAndItsBurstsGoAway) {
  const Level& level = Rig();
  for (std::size_t weapon = 0; weapon < level.weapons.size(); ++weapon) {
    SCOPED_TRACE("weapon " + std::to_string(weapon));
    platform::GameObject& splat = SplatOn(*level.bloodPointTemplates[weapon]);
    platform::Transform& detached = *child::kSplatKeptPart.Walk(splat.GetTransform());
    // Detaching with the world pose kept leaves the part where the splat was placed but no longer
    // under it. From here on it has to burst and clean itself up alone.
    detached.SetParent(nullptr, true);
    detached.SetLocalScale(glm::vec3(3.0f));
    const platform::Handle<platform::GameObject> burst = &detached.GetGameObject();
    // Looked up after the detach, so index 1 counts only the children still on the splat. Handles
    // are used because they turn false once their object is destroyed, which is what the checks
    // below ask.
    const platform::Handle<platform::GameObject> spray = &splat.GetTransform().GetChild(1).GetGameObject();
    const platform::Handle<platform::GameObject> kept = &splat;

    Frames(2);
    ASSERT_TRUE(burst);
    EXPECT_FALSE(burst->GetComponentsInChildren<platform::ParticleSystem>().front()->Particles().empty())
        << "the detached part bursts where the bullet struck";

    // Two seconds must outlast the bursts. The search for particle systems afterwards includes
    // inactive objects, so a burst that was only hidden fails, whereas the stain must be found
    // among the active ones.
    Seconds(2.0);
    EXPECT_FALSE(burst);
    EXPECT_FALSE(spray);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetTransform().GetParent(), &struck_.GetTransform());
    EXPECT_TRUE(kept->GetComponentsInChildren<platform::ParticleSystem>(true).empty()) << "every burst has gone";
    EXPECT_FALSE(kept->GetComponentsInChildren<platform::MeshRenderer>().empty()) << "the stain stays on the body";
    // The splats share one struck object, so this one is removed and a frame is run before the
    // next weapon's splat is made.
    world_.Destroy(*kept);
    Frames(1);
  }
}

TEST_F(LevelTemplatesTest, EveryMissSplatKeepsOnlyWhatMarksTheSurface) {
  const Level& level = Rig();
  for (std::size_t weapon = 0; weapon < level.weapons.size(); ++weapon) {
    SCOPED_TRACE("weapon " + std::to_string(weapon));
    platform::GameObject& splat = SplatOn(*level.spitPointTemplates[weapon]);
    const platform::Handle<platform::GameObject> kept = &splat;
    // Counts the particle systems that should play on a wall, leaving out those with PlayOnFloor.
    // The total must be above zero, or the comparison below would pass with nothing bursting.
    int bursts = 0;
    for (const platform::ParticleSystem* burst : splat.GetComponentsInChildren<platform::ParticleSystem>()) {
      if (burst->GetGameObject().GetComponent<PlayOnFloor>() == nullptr) ++bursts;
    }
    ASSERT_GT(bursts, 0);

    Frames(2);
    // This count leaves nothing out, so gravel playing on a wall would push it above `bursts`,
    // just as a burst that failed to start would pull it below.
    int bursting = 0;
    for (const platform::ParticleSystem* burst : splat.GetComponentsInChildren<platform::ParticleSystem>()) {
      if (!burst->Particles().empty()) ++bursting;
    }
    EXPECT_EQ(bursting, bursts) << "every burst but the gravel a floor throws up plays on a wall";

    Seconds(2.0);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->GetComponentsInChildren<platform::ParticleSystem>(true).empty());
    EXPECT_FALSE(kept->GetComponentsInChildren<platform::MeshRenderer>().empty()) << "the hole stays";
    world_.Destroy(*kept);
    Frames(1);
  }
}
TEST_F(LevelTemplatesTest, AMissOnAFloorAlsoKicksUpGravel) {
  // Facing straight up is the normal of a floor, in contrast to the fixture's default wall. The
  // template comes from the prefab by name and not from a rig, so one splat is tested and not one
  // per weapon.
  platform::GameObject& splat = SplatOn(loader_.PrefabTemplate(world_, "spit_point"), platform::LookRotation({0.0f, 1.0f, 0.0f}));
  Frames(2);
  const platform::Transform* gravel = splat.GetTransform().Find("Gravel");
  ASSERT_NE(gravel, nullptr);
  EXPECT_FALSE(gravel->GetGameObject().GetComponent<platform::ParticleSystem>()->Particles().empty());
}

TEST_F(LevelTemplatesTest, TheWinBackdropIsSceneryThatPlaysWithoutFaults) {
  platform::GameObject* backdrop = world_.InstantiatePrefab("win_backdrop");
  ASSERT_NE(backdrop, nullptr);
  EXPECT_TRUE(backdrop->GetComponentsInChildren<platform::Collider>(true).empty()) << "nothing to shoot or bump";
  EXPECT_TRUE(backdrop->GetComponentsInChildren<platform::Rigidbody>(true).empty());

  Seconds(3.0);
  // The message is built only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log_.CapturedLines().empty()) << log_.CapturedLines().front();
  EXPECT_FALSE(backdrop->GetComponentsInChildren<platform::MeshRenderer>().empty());
}

// The win puts the backdrop under the day sky: the sky the rig's camera has before a level paints its own.
TEST_F(LevelTemplatesTest, TheRigsCameraClearsToTheDaySkyTheBackdropIsShownUnder) {
  // No level scene is loaded here, so the colour read is the one the prefab gives its camera.
  EXPECT_EQ(Rig().cam->ClearColor(), sky::kDay);
}

// Each weapon fires a sound the game ships, so no equipped weapon fires in silence.
TEST_F(LevelTemplatesTest, EveryWeaponOfTheRigNamesAShippedShotSound) {
  const Level& rig = Rig();
  // One sound per weapon is required because an equal count lets the weapon's index pick its
  // sound. The loop then checks that each name leads to an asset.
  ASSERT_EQ(rig.shotSounds.size(), rig.weapons.size());
  for (const std::string& sound : rig.shotSounds) {
    EXPECT_TRUE(loader_.FindAsset("sounds/" + sound + ".json")) << sound;
  }
}

}  // namespace
