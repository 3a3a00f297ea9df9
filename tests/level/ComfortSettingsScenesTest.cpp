// The comfort settings over the shipped first level, played through a finger:
// reduced motion keeps the camera still at a hit, the lens clear at the last
// kill and the view free of the shot's flash; colour-blind markers put a shape
// of its own over every target and every civilian.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "actors/MarkerShape.h"
#include "app/FingerAim.h"
#include "effects/MarksOnCam.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"

namespace {

// Longer than the first level takes to play through, aiming included.
constexpr double kLevelPatienceSeconds = 160.0;
// After the last kill, long enough for the lens splats, short of the win sequence that wipes them.
constexpr double kAfterLastKillSeconds = 0.5;

// What the level showed while it was played through.
struct Seen {
  float farthestShake = 0.0f;
  float brightestFlash = 0.0f;
  std::size_t mostLensSplats = 0;
  int kills = 0;
};

class ComfortSettingsScenesTest : public gametest::FingerTest {
 protected:
  std::size_t LensSplats() {
    std::size_t splats = 0;
    if (const MarksOnCam* lens = world_.FindFirst<MarksOnCam>()) {
      for (const auto& anchor : lens->marks) splats += anchor ? anchor->GetTransform().Children().size() : 0;
    }
    return splats;
  }

  void Watch(const Level& level, Seen& seen) {
    if (!level.lastTarget) {
      seen.farthestShake = std::max(
          seen.farthestShake, glm::distance(level.camHolder->GetTransform().Position(), level.originalPos));
    }
    if (level.flash) seen.brightestFlash = std::max(seen.brightestFlash, level.flash->GetColor().a);
    seen.mostLensSplats = std::max(seen.mostLensSplats, LensSplats());
  }

  // Every target of the level shot in turn as a finger shoots, watched frame by frame.
  Seen PlayThrough() {
    Seen seen;
    Level& level = PlayLevelOne();
    for (int frame = 0; frame < 600 && !level.Progress().playing; ++frame) Frames(1);
    const double giveUpAt = world_.GetTime().RealTime() + kLevelPatienceSeconds;
    auto frame = [&] {
      Frames(1);
      Watch(level, seen);
    };
    for (Enemy* target : world_.FindAll<Enemy>()) {
      const platform::Handle<Enemy> aimedAt(*target);
      while (aimedAt && aimedAt->Alive() && !level.Progress().over && world_.GetTime().RealTime() < giveUpAt) {
        app::FingerAim finger(world_, level, target->GetGameObject(), world_.GetTime().RealTime());
        app::FingerAim::Outcome outcome = app::FingerAim::Outcome::Aiming;
        while (outcome == app::FingerAim::Outcome::Aiming) {
          finger_.Then([&](platform::Input& input) { outcome = finger.Step(input, world_.GetTime().RealTime()); });
          frame();
        }
        while (level.Progress().bulletInFlight) frame();
      }
    }
    const double until = world_.GetTime().RealTime() + kAfterLastKillSeconds;
    while (world_.GetTime().RealTime() < until) frame();
    seen.kills = level.killCount;
    EXPECT_TRUE(level.Progress().over && level.Progress().EveryTargetKilled()) << "the level was not won";
    return seen;
  }
};

TEST_F(ComfortSettingsScenesTest, WithoutReducedMotionAHitShakesTheLastKillSplatsTheLensAndShotsFlash) {
  const Seen seen = PlayThrough();
  ASSERT_GE(seen.kills, 2) << "the first level needs a kill before the last for a shake";
  EXPECT_GT(seen.farthestShake, 0.01f);
  EXPECT_GT(seen.brightestFlash, 0.5f);
  EXPECT_GT(seen.mostLensSplats, 0u);
}

TEST_F(ComfortSettingsScenesTest, ReducedMotionKeepsTheCameraStillTheLensClearAndTheViewUnflashed) {
  world_.Store().SetInt(store_key::kReducedMotion, 1);
  const Seen seen = PlayThrough();
  ASSERT_GE(seen.kills, 2);
  EXPECT_EQ(seen.farthestShake, 0.0f);
  EXPECT_EQ(seen.brightestFlash, 0.0f);
  EXPECT_EQ(seen.mostLensSplats, 0u);
}

// The meshes a marker shows, by name: what its shape is made of.
std::multiset<std::string> ShownMeshes(const platform::GameObject& marker) {
  std::multiset<std::string> meshes;
  if (!marker.ActiveInHierarchy()) return meshes;
  if (const auto* mesh = marker.GetComponent<platform::MeshRenderer>(); mesh != nullptr && mesh->IsVisible()) {
    meshes.insert(mesh->MeshName());
  }
  for (const platform::Transform* child : marker.GetTransform().Children()) {
    meshes.merge(ShownMeshes(child->GetGameObject()));
  }
  return meshes;
}

const platform::GameObject& MarkerOf(const Enemy& target) { return target.target->GetGameObject(); }

const platform::GameObject& MarkerOf(const Citizen& civilian) {
  return *civilian.GetGameObject().GetComponent<MarkerShape>()->shape;
}

TEST_F(ComfortSettingsScenesTest, ColourBlindMarkersGiveTargetsAChevronAndCiviliansADiscInsteadOfColourAlone) {
  world_.Store().SetInt(store_key::kColorBlindMarkers, 1);
  Level& level = PlayLevelOne();
  Frames(1);
  const std::vector<Enemy*> targets = world_.FindAll<Enemy>();
  const std::vector<Citizen*> civilians = world_.FindAll<Citizen>();
  ASSERT_FALSE(targets.empty());
  ASSERT_FALSE(civilians.empty());

  const std::multiset<std::string> chevron{"box", "box", "box", "box"};
  const std::multiset<std::string> disc{"box", "cylinder", "cylinder"};
  for (const Enemy* target : targets) {
    EXPECT_FALSE(target->target->IsVisible()) << target->GetGameObject().Name() << " still shows the plain square";
    EXPECT_EQ(ShownMeshes(MarkerOf(*target)), chevron) << target->GetGameObject().Name();
  }
  for (const Citizen* civilian : civilians) {
    EXPECT_EQ(ShownMeshes(MarkerOf(*civilian)), disc) << civilian->GetGameObject().Name();
  }

  // A shot target's marker goes, shape and all.
  Enemy& shot = *targets.front();
  shot.HideTarget();
  EXPECT_TRUE(ShownMeshes(MarkerOf(shot)).empty());
  EXPECT_FALSE(level.Progress().over);
}

TEST_F(ComfortSettingsScenesTest, WithoutColourBlindMarkersTargetsKeepThePlainSquareAndCiviliansNone) {
  PlayLevelOne();
  Frames(1);
  for (const Enemy* target : world_.FindAll<Enemy>()) {
    EXPECT_TRUE(target->target->IsVisible()) << target->GetGameObject().Name();
    EXPECT_TRUE(ShownMeshes(MarkerOf(*target)).empty()) << target->GetGameObject().Name();
  }
  for (const Citizen* civilian : world_.FindAll<Citizen>()) {
    EXPECT_TRUE(ShownMeshes(MarkerOf(*civilian)).empty()) << civilian->GetGameObject().Name();
  }
}

}  // namespace
