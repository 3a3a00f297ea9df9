// The finger's drag, the zoom probe along the view's centre and the shot timer.

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "level/Level.h"
#include "level/LevelTestScene.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "support/Finger.h"
#include "support/GameTest.h"

namespace {

// Plays a small test level with a scripted finger and checks how the zoom value, time scale, field
// of view, shot timer and view angles answer. StartLevel builds the scene from JSON, loads it and
// opens the game for aiming; Press, MoveTo and Lift then each queue one action and run the frame
// that takes it up. The HoldUntil helpers let frames pass under a resting finger until the level
// reaches a given state. The zoom value is static in Level, so tests read and set it without going
// through the scene.
constexpr glm::vec2 kCentre{540.0f, 960.0f};

// The same rotation, however its angles are written.
bool SameRotation(glm::quat a, glm::quat b, float tolerance = 1e-3f) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between the two, so the default tolerance accepts rotations up
  // to about 5 degrees apart.
  return 1.0f - std::abs(glm::dot(a, b)) < tolerance;
}

class LevelAimingTest : public gametest::GameSceneTest {
 protected:
  // The world keeps reading from this finger, so it is a member that lasts through the whole test.
  LevelAimingTest() { world_.SetInputSource(&finger_); }

  // The test level, with a zoom volume ten units straight ahead of the view
  // unless `withZoomVolume` is false; the intro has ended by itself.
  Level& StartLevel(const nlohmann::json& fields = nlohmann::json::object(), bool withZoomVolume = true) {
    nlohmann::json scene = nlohmann::json::parse(leveltest::LevelScene(fields));
    if (withZoomVolume) {
      // The holder stands at (0, 2, -17) turned 20 degrees right.
      const float yaw = glm::radians(20.0f);
      // Ten units along a yaw of 20 degrees from the holder comes to about (3.42, 2, -7.6), at the
      // holder's own height.
      scene["objects"].push_back(
          {{"name", "Zoom volume"},
           {"tag", "Zoom"},
           {"layer", 9},
           {"position", {10.0f * std::sin(yaw), 2.0f, -17.0f + 10.0f * std::cos(yaw)}},
           {"components", {{{"type", "SphereCollider"}, {"radius", 1.5}, {"isTrigger", true}}}}});
    }
    WriteScene("level1", scene.dump());
    world_.LoadSceneNow("level1");
    world_.Frame(kFrame);
    Level& level = *world_.FindFirst<Level>();
    // This call opens the level to the finger; the last test leaves it out and finds that drags do
    // nothing.
    level.ActivateUI();
    return level;
  }

  void Press(glm::vec2 at = kCentre) {
    finger_.Then([at](platform::Input& input) { input.Press(at); });
    Frames(1);
  }
  void MoveTo(glm::vec2 at) {
    finger_.Then([at](platform::Input& input) { input.Move(at); });
    Frames(1);
  }
  void Lift(glm::vec2 at = kCentre) {
    finger_.Then([at](platform::Input& input) { input.Lift(at); });
    Frames(1);
  }
  // Holds the finger still until the shot fires (the probe sets the firing
  // time scale); the real seconds it took, or -1 after `limit` seconds.
  double HoldUntilFired(double limit = 5.0) {
    for (int frame = 1; frame <= static_cast<int>(limit / kFrame); ++frame) {
      Frames(1);
      // The scale is 1 at rest and 0.3 while zooming, so 0.8 can only mean the shot. Frames are
      // counted in real time, which the slowed game does not stretch.
      if (world_.GetTime().TimeScale() == 0.8f) return frame * kFrame;
    }
    return -1.0;
  }
  void HoldUntilZoom(float value) {
    // The frame limit turns a zoom that never grows into a failure instead of an endless loop. The
    // assertion leaves only this helper; the calling test carries on.
    for (int frame = 0; frame < 600 && Level::zoomValue < value; ++frame) Frames(1);
    ASSERT_GE(Level::zoomValue, value);
  }
  platform::Camera& Camera() { return *world_.Find("CamHolder/Camera")->GetComponent<platform::Camera>(); }
  platform::Image& ShotTimer() { return *world_.Find("HUD/Game/Timer")->GetComponent<platform::Image>(); }

  testsupport::Finger finger_;
};

TEST_F(LevelAimingTest, HoldingTheViewOnAZoomVolumeFiresAfterAboutTwoSecondsOfRealTime) {
  StartLevel();
  Press();
  // Zooming slows the game to 0.3; the zoom value grows 3.6 a game second and
  // the shot fires at 2: about 1.85 s of real time.
  const double firedAfter = HoldUntilFired();
  EXPECT_GT(firedAfter, 1.75);
  EXPECT_LT(firedAfter, 1.95);
  // The view rests at 60 degrees, so this shows that the camera itself has zoomed in.
  EXPECT_LT(Camera().FieldOfView(), 45.0f);
}

TEST_F(LevelAimingTest, WhileZoomingTheGameSlowsAndTheTimerFillsOnlyInTheSecondUnit) {
  StartLevel();
  Press();
  HoldUntilZoom(0.5f);
  EXPECT_FLOAT_EQ(world_.GetTime().TimeScale(), 0.3f);
  EXPECT_FLOAT_EQ(ShotTimer().FillAmount(), 0.0f);
  HoldUntilZoom(1.5f);
  // The hold may overshoot 1.5 by part of a frame's growth, so the fill is compared with the value
  // actually reached: a zoom of 1.52 fills 0.52 of the timer.
  EXPECT_NEAR(ShotTimer().FillAmount(), Level::zoomValue - 1.0f, 1e-5f);
  EXPECT_GT(ShotTimer().FillAmount(), 0.45f);
}

TEST_F(LevelAimingTest, LiftingTheFingerAtZoomOneAndAHalfCancelsTheShot) {
  StartLevel();
  Press();
  HoldUntilZoom(1.5f);
  const float zoomedIn = Camera().FieldOfView();
  Lift();
  EXPECT_EQ(Level::zoomValue, 0.0f);
  EXPECT_EQ(ShotTimer().FillAmount(), 0.0f);
  EXPECT_EQ(world_.GetTime().TimeScale(), 1.0f);
  // The field of view tweens back to normal over half a second of game time.
  Seconds(0.25);
  EXPECT_GT(Camera().FieldOfView(), zoomedIn);
  EXPECT_LT(Camera().FieldOfView(), 60.0f);
  // With the quarter second before, this makes 0.55 s, just past the end of the tween; the time
  // scale is back at 1, so game and real seconds agree.
  Seconds(0.3);
  EXPECT_FLOAT_EQ(Camera().FieldOfView(), 60.0f);
  // A held finger fires after about 1.85 s, so 2.5 s without a shot is long enough to tell.
  EXPECT_EQ(HoldUntilFired(2.5), -1.0) << "no shot without the finger";
}

TEST_F(LevelAimingTest, LeavingTheZoomVolumeForOneFrameStartsTheTimerAgain) {
  StartLevel();
  Press();
  HoldUntilZoom(1.9f);
  platform::GameObject& volume = *world_.Find("Zoom volume");
  // At 1.9 the shot is a tenth of a unit away. Were the timer only paused, it would fire about 0.1
  // s after the volume returned, not after the full 1.85 s.
  volume.SetActive(false);
  Frames(1);
  EXPECT_EQ(Level::zoomValue, 0.0f);
  EXPECT_EQ(world_.GetTime().TimeScale(), 1.0f);
  volume.SetActive(true);
  const double firedAfter = HoldUntilFired();
  EXPECT_GT(firedAfter, 1.75) << "the whole timer runs again";
}

TEST_F(LevelAimingTest, AHundredPixelDragTurnsByTenDegreesUnzoomedAndFinerWhenZoomed) {
  struct Case {
    float zoomValue;
    float degrees;
  };
  // Unzoomed, a pixel turns the view by 0.1 degrees, so 100 pixels make 10. At a zoom of 1 this is
  // divided by 2.6, which leaves about 3.85.
  for (const Case& drag : {Case{0.0f, 10.0f}, Case{1.0f, 100.0f * 0.1f / 2.6f}}) {
    SCOPED_TRACE(drag.zoomValue);
    Level& level = StartLevel(nlohmann::json::object(), false);
    const float yaw = level.needCamXRotation;
    const float pitch = level.needCamYRotation;
    Press();
    // A frame with no zoom volume ahead puts the value back to 0, so it is set just before the
    // drag that has to read it.
    Level::zoomValue = drag.zoomValue;
    MoveTo(kCentre + glm::vec2(100.0f, 100.0f));
    EXPECT_NEAR(level.needCamXRotation - yaw, drag.degrees, 1e-4f);
    // Up tilts the view up: a smaller pitch.
    EXPECT_NEAR(level.needCamYRotation - pitch, -drag.degrees, 1e-4f);
    // Both cases share one finger, which must be up before the second presses.
    Lift();
  }
}

TEST_F(LevelAimingTest, TheViewNeverTurnsPastItsLimits) {
  Level& level = StartLevel({{"camRotationMin", {-10, -20}}, {"camRotationMax", {50, 25}}}, false);
  const platform::Transform& holder = world_.Find("CamHolder")->GetTransform();
  const platform::Transform& camera = Camera().GetTransform();
  Press();
  // At 0.1 degrees a pixel each step asks for 40 degrees of yaw and 30 of pitch, so two steps at
  // most reach the limits and the others push against them. Right and up lead to the greatest yaw
  // and the smallest pitch.
  for (int step = 1; step <= 120; ++step) MoveTo(kCentre + glm::vec2(400.0f, 300.0f) * static_cast<float>(step));
  EXPECT_FLOAT_EQ(level.needCamXRotation, 50.0f);
  EXPECT_FLOAT_EQ(level.needCamYRotation, -20.0f);
  EXPECT_TRUE(SameRotation(holder.LocalRotation(), platform::QuatFromEuler({0.0f, 50.0f, 0.0f})));
  EXPECT_TRUE(SameRotation(camera.LocalRotation(), platform::QuatFromEuler({-20.0f, 0.0f, 0.0f})));
  for (int step = 1; step <= 120; ++step) MoveTo(kCentre - glm::vec2(400.0f, 300.0f) * static_cast<float>(step));
  EXPECT_FLOAT_EQ(level.needCamXRotation, -10.0f);
  EXPECT_FLOAT_EQ(level.needCamYRotation, 25.0f);
  EXPECT_TRUE(SameRotation(holder.LocalRotation(), platform::QuatFromEuler({0.0f, -10.0f, 0.0f})));
  EXPECT_TRUE(SameRotation(camera.LocalRotation(), platform::QuatFromEuler({25.0f, 0.0f, 0.0f})));
}

TEST_F(LevelAimingTest, OnceTheIntroHasEndedByItselfAReleaseLeavesTheViewWhereTheFingerTiltedIt) {
  Level& level = StartLevel(nlohmann::json::object(), false);
  platform::Transform& camera = Camera().GetTransform();
  Press();
  MoveTo(kCentre - glm::vec2(0.0f, 100.0f));
  Frames(5);
  const glm::quat tilted = camera.LocalRotation();
  EXPECT_GT(camera.LocalEulerAngles().x, 1.0f);
  // The finger lifts where it rests, so the release adds no drag of its own.
  Lift(kCentre - glm::vec2(0.0f, 100.0f));
  EXPECT_TRUE(SameRotation(camera.LocalRotation(), tilted)) << "no skip snaps the view back once the intro is over";
  EXPECT_FALSE(level.skip);
  EXPECT_FLOAT_EQ(level.needCamYRotation, 10.0f);
}

TEST_F(LevelAimingTest, WhileABulletFliesDragsAreIgnoredAndAReleaseKeepsItsTimeScale) {
  Level& level = StartLevel();
  Press();
  HoldUntilZoom(1.0f);
  // The flight is set by hand, with the time scale a shot would bring, so no bullet is needed.
  // Outside a flight the same release would put the scale back to 1.
  Level::inShoot = true;
  world_.GetTime().SetTimeScale(0.8f);
  const float yaw = level.needCamXRotation;
  MoveTo(kCentre + glm::vec2(200.0f, 0.0f));
  EXPECT_EQ(level.needCamXRotation, yaw);
  Lift();
  EXPECT_EQ(Level::zoomValue, 0.0f);
  EXPECT_EQ(world_.GetTime().TimeScale(), 0.8f);
}

TEST_F(LevelAimingTest, BeforeTheIntroEndsTheFingerDoesNotAim) {
  nlohmann::json scene = nlohmann::json::parse(leveltest::LevelScene());
  WriteScene("level1", scene.dump());
  world_.LoadSceneNow("level1");
  world_.Frame(kFrame);
  Level& level = *world_.FindFirst<Level>();
  const float yaw = level.needCamXRotation;
  Press();
  MoveTo(kCentre + glm::vec2(200.0f, 0.0f));
  EXPECT_FALSE(level.inGame);
  EXPECT_EQ(level.needCamXRotation, yaw);
}

}  // namespace
