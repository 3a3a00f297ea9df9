// The final kill of every shipped level, played through a finger with each of
// its targets left for last in turn: the bullet-camera first looks at the
// bullet from beside the line of fire, with nothing in between and the place
// around it in the picture, then turns to ride behind it, and from the end of
// that turn to the hit the target stays in the picture.
//
// The camera's two bearings are the world's, not the level's, so whether the
// ride keeps a target in view depends on which way the level faces: a level
// whose targets stand far apart is turned as a whole until they all fit, and
// this is the test that says whether they do.

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "app/FingerAim.h"
#include "app/GameStatics.h"
#include "level/Level.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "support/GameTest.h"
#include "support/ShippedAssets.h"

namespace {

// The bullet-camera's near-frozen opening, in real seconds.
constexpr double kOpeningSeconds = 1.0;
// Longer than any shot at one target takes, aiming included.
constexpr double kShotPatienceSeconds = 40.0;
// Of a grid of rays through the opening picture, this share at least meets
// something standing: a wall, a roof, a vehicle, a tree, rather than the
// ground or the sky.
constexpr float kStandingShare = 0.2f;
constexpr float kStandingHeight = 0.5f;
constexpr int kGridColumns = 9;
constexpr int kGridRows = 16;

// What one final shot showed, frame by frame.
struct Watch {
  int openingFrames = 0;
  int openingFramesSeen = 0;
  int openingFramesClear = 0;
  float standingShare = 0.0f;
  int rideFrames = 0;
  int rideFramesSeen = 0;
  std::string firstMiss;
};

class LevelBulletCameraScenesTest : public gametest::FingerTest, public testing::WithParamInterface<std::string> {
 protected:
  Level& Start() {
    app::GameStatics::ResetAll();
    world_.GetTime().SetTimeScale(1.0f);
    world_.LoadSceneNow(GetParam());
    Frames(1);
    Level& level = *world_.FindFirst<Level>();
    level.SkipCamAnim();
    for (int frame = 0; frame < 600 && !level.Progress().playing; ++frame) Frames(1);
    EXPECT_TRUE(level.Progress().playing) << "the intro never handed over to the player";
    return level;
  }

  Enemy* TargetNamed(const std::string& name) {
    for (Enemy* target : world_.FindAll<Enemy>()) {
      if (target->GetGameObject().Name() == name) return target;
    }
    return nullptr;
  }

  // Aims at `target` as a finger does, firing when the shot timer fills, and
  // again after a shot that went elsewhere, until its bullet has landed; with
  // `each` called after every frame of the bullet-camera.
  template <typename EachFrame>
  void Kill(Level& level, Enemy& target, EachFrame each) {
    const platform::Handle<Enemy> aimedAt(target);
    const double giveUpAt = world_.GetTime().RealTime() + kShotPatienceSeconds;
    auto frame = [&] {
      Frames(1);
      if (level.lastTarget && level.Progress().bulletInFlight) each();
    };
    while (aimedAt && aimedAt->Alive() && world_.GetTime().RealTime() < giveUpAt) {
      ASSERT_FALSE(level.Progress().over && !level.Progress().EveryTargetKilled()) << "the level was lost";
      app::FingerAim finger(world_, level, target.GetGameObject(), world_.GetTime().RealTime());
      app::FingerAim::Outcome outcome = app::FingerAim::Outcome::Aiming;
      while (outcome == app::FingerAim::Outcome::Aiming && world_.GetTime().RealTime() < giveUpAt) {
        finger_.Then([&](platform::Input& input) { outcome = finger.Step(input, world_.GetTime().RealTime()); });
        frame();
      }
      while (level.Progress().bulletInFlight) frame();
    }
    ASSERT_TRUE(aimedAt && !aimedAt->Alive())
        << "no shot killed " << target.GetGameObject().Name() << " (" << level.Progress().bulletsSpent << " of "
        << level.Progress().bullets << " bullets spent, " << level.killCount << " kills)";
  }

  // How much of the camera's picture shows something standing.
  float StandingShare(const platform::Camera& camera) {
    int standing = 0;
    const glm::vec2 screen = world_.GetInput().ScreenSize();
    for (int column = 0; column < kGridColumns; ++column) {
      for (int row = 0; row < kGridRows; ++row) {
        const glm::vec2 cell{(static_cast<float>(column) + 0.5f) / kGridColumns,
                             (static_cast<float>(row) + 0.5f) / kGridRows};
        const glm::vec2 pixel = screen * cell;
        const platform::Camera::Ray ray = camera.ScreenPointToRay(pixel);
        const auto met =
            platform::PhysicsWorld::Of(world_).RayCast(ray.origin, ray.direction, Level::kRayLength, Level::kShotLayers);
        if (met && met->point.y > kStandingHeight) ++standing;
      }
    }
    return static_cast<float>(standing) / (kGridColumns * kGridRows);
  }

  [[nodiscard]] bool InPicture(const platform::Camera& camera, glm::vec3 point) {
    const glm::vec3 at = camera.WorldToScreenPoint(point);
    const glm::vec2 screen = world_.GetInput().ScreenSize();
    return at.z > 0.0f && at.x >= 0.0f && at.x <= screen.x && at.y >= 0.0f && at.y <= screen.y;
  }

  // Nothing solid between the camera and `point`.
  [[nodiscard]] bool InTheClear(const platform::Camera& camera, glm::vec3 point) {
    const glm::vec3 eye = camera.GetTransform().Position();
    const auto met = platform::PhysicsWorld::Of(world_).RayCast(eye, point - eye, glm::distance(eye, point),
                                                                Level::kShotLayers);
    return !met;
  }

  Watch FinalShotAt(const std::string& last) {
    Watch watch;
    Level& level = Start();
    for (const std::string& name : names_) {
      if (name == last) continue;
      Enemy* other = TargetNamed(name);
      if (other == nullptr || !other->Alive()) continue;
      Kill(level, *other, [] {});
      if (HasFatalFailure()) return watch;
    }
    Enemy* left = TargetNamed(last);
    if (left == nullptr || !left->Alive()) {
      ADD_FAILURE() << last << " did not live to be the last";
      return watch;
    }
    Enemy& target = *left;
    const platform::Camera& camera = *level.cam;
    const platform::Transform& holder = level.camHolder->GetTransform();
    const float rideYaw = platform::WrapDegrees(level.camHolderRot.y - 90.0f);
    double shotAt = -1.0;
    Kill(level, target, [&] {
      const double now = world_.GetTime().RealTime();
      if (shotAt < 0.0) {
        shotAt = now;
        watch.standingShare = StandingShare(camera);
      }
      const platform::GameObject* bullet = level.bullet.Get();
      if (bullet == nullptr) return;
      const glm::vec3 bulletAt = bullet->GetTransform().Position();
      if (now - shotAt < kOpeningSeconds) {
        ++watch.openingFrames;
        watch.openingFramesSeen += InPicture(camera, bulletAt) ? 1 : 0;
        watch.openingFramesClear += InTheClear(camera, bulletAt) ? 1 : 0;
      }
      if (std::abs(platform::WrapDegrees(holder.EulerAngles().y - rideYaw + 180.0f) - 180.0f) < 0.5f) {
        ++watch.rideFrames;
        const bool seen = InPicture(camera, target.GetTransform().Position());
        watch.rideFramesSeen += seen ? 1 : 0;
        if (!seen && watch.firstMiss.empty()) {
          const glm::vec3 at = camera.WorldToScreenPoint(target.GetTransform().Position());
          watch.firstMiss = "at pixel (" + std::to_string(at.x) + ", " + std::to_string(at.y) + "), " +
                            std::to_string(at.z) + " m ahead";
        }
      }
    });
    EXPECT_TRUE(level.lastTarget) << "the shot at " << last << " was not the final one";
    return watch;
  }

  std::vector<std::string> names_;
};

TEST_P(LevelBulletCameraScenesTest, EachTargetsFinalShotShowsTheBulletInThePlaceAndThenTheTarget) {
  Start();
  for (const Enemy* target : world_.FindAll<Enemy>()) names_.push_back(target->GetGameObject().Name());
  ASSERT_FALSE(names_.empty());
  for (const std::string& last : names_) {
    SCOPED_TRACE(GetParam() + ", " + last + " left for last");
    const Watch watch = FinalShotAt(last);
    if (HasFatalFailure()) return;
    ASSERT_GT(watch.openingFrames, 0) << "the bullet-camera never opened";
    EXPECT_EQ(watch.openingFramesSeen, watch.openingFrames) << "the bullet leaves the opening picture";
    EXPECT_EQ(watch.openingFramesClear, watch.openingFrames) << "something stands between the camera and the bullet";
    EXPECT_GE(watch.standingShare, kStandingShare) << "the opening picture is mostly ground and sky";
    ASSERT_GT(watch.rideFrames, 0) << "the bullet landed before the camera had turned to ride behind it";
    EXPECT_EQ(watch.rideFramesSeen, watch.rideFrames)
        << "the target leaves the picture during the ride, first " << watch.firstMiss;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelBulletCameraScenesTest,
                         testing::ValuesIn(testsupport::ShippedLevelScenes()),
                         [](const testing::TestParamInfo<std::string>& level) { return level.param; });

}  // namespace
