// Tweens on the game clock, on the interface, cameras and transforms: timing
// under time scales, delays, completion,
// stopping, zero durations and the shortest way round.

#include "platform/tween/TweenManager.h"

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TweenManagerTest : public testing::Test {
 protected:
  void Frames(int count, double realDelta = kFrame) {
    for (int i = 0; i < count; ++i) world_.Frame(realDelta);
  }
  Transform& MakeTransform(const std::string& name = "Mover") { return world_.CreateObject(name).GetTransform(); }

  // Order matters: the world is built on the log, and the manager is looked up from the world.
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  TweenManager& tweens_ = TweenManager::Of(world_);
};

TEST_F(TweenManagerTest, HalfASecondAtTimeScaleOneHalfTakesOneSecondOfRealTime) {
  Transform& mover = MakeTransform();
  bool done = false;
  world_.GetTime().SetTimeScale(0.5f);
  tweens_.LocalMove(mover, {2.0f, 0.0f, 0.0f}, 0.5f, {.onComplete = [&done] { done = true; }});

  // Each frame adds 1/120 s of game time at half speed. 30 frames make 0.25 s, half of the 0.5 s
  // duration, so x is half of 2.
  Frames(30);
  EXPECT_NEAR(mover.LocalPosition().x, 1.0f, 1e-4f);
  // 59 frames fall short of the end and the 60th reaches it.
  Frames(29);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(mover.LocalPosition(), glm::vec3(2.0f, 0.0f, 0.0f));
  EXPECT_EQ(tweens_.RunningCount(), 0u);
}

TEST_F(TweenManagerTest, AnUnscaledTweenRunsWhileGameTimeStands) {
  Camera& camera = world_.CreateObject("Camera").AddComponent<Camera>();
  world_.GetTime().SetTimeScale(0.0f);
  tweens_.FieldOfView(camera, 30.0f, 0.5f, {.unscaled = true});
  // 30 frames of 1/60 s are 0.5 s of real time, the whole duration, while game time gains nothing.
  Frames(30);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 30.0f);
}

TEST_F(TweenManagerTest, ADelayedTweenReadsItsStartValueWhenItStarts) {
  // A muzzle flash: up to 1, then after the same delay back to 0.
  Image& flash = world_.CreateObject("Flash").AddComponent<Image>();
  flash.SetColor({1.0f, 0.8f, 0.2f, 0.0f});
  tweens_.Fade(flash, 1.0f, 0.1f);
  // Had it read its start value here, it would fade from 0 to 0 and the alpha of 0.5 below would
  // never be seen.
  tweens_.Fade(flash, 0.0f, 0.1f, {.delay = 0.1f});

  Frames(6);  // 0.1 s: the first has ended, the second starts from its end value
  EXPECT_FLOAT_EQ(flash.GetColor().a, 1.0f);
  Frames(3);
  EXPECT_NEAR(flash.GetColor().a, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(flash.GetColor().r, 1.0f);  // a fade leaves the colour itself alone
  Frames(3);
  EXPECT_FLOAT_EQ(flash.GetColor().a, 0.0f);
}

TEST_F(TweenManagerTest, AZeroDurationWritesAtOnceUnlessDelayed) {
  Transform& coin = MakeTransform("Coin");
  int completions = 0;
  // Both the value and the callback come before Scale returns, and nothing is left running for a
  // later frame.
  tweens_.Scale(coin, {0.0f, 0.0f, 0.0f}, 0.0f, {.onComplete = [&completions] { ++completions; }});
  EXPECT_EQ(coin.LocalScale(), glm::vec3(0.0f));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens_.RunningCount(), 0u);

  Image& icon = world_.CreateObject("Icon").AddComponent<Image>();
  tweens_.Recolor(icon, {0.2f, 0.2f, 0.2f, 1.0f}, 0.0f, {.delay = 0.05f});
  EXPECT_EQ(icon.GetColor(), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
  // The delay of 0.05 s is 3 frames of 1/60 s; until then the icon keeps its white.
  Frames(3);
  EXPECT_EQ(icon.GetColor(), (Color{0.2f, 0.2f, 0.2f, 1.0f}));
}

TEST_F(TweenManagerTest, StopAllFreezesATargetMidTweenWithoutItsCallbackAndSparesOthers) {
  GameObject& hud = world_.CreateObject("Hud");
  CanvasGroup& group = hud.AddComponent<CanvasGroup>();
  Transform& other = MakeTransform("Other");
  bool called = false;
  tweens_.Fade(group, 0.0f, 1.0f, {.onComplete = [&called] { called = true; }});
  // Targets the transform while the fade targets the CanvasGroup, so stopping the object has to
  // find both.
  tweens_.LocalMoveX(hud.GetTransform(), 5.0f, 1.0f);
  tweens_.LocalMoveX(other, 5.0f, 1.0f);

  Frames(30);
  tweens_.StopAll(hud);  // the object: its own tweens and its components'
  const float alphaWhenStopped = group.Alpha();
  EXPECT_FALSE(tweens_.IsTweening(hud));
  EXPECT_TRUE(tweens_.IsTweening(other.GetGameObject()));
  Frames(60);
  EXPECT_FALSE(called);
  EXPECT_FLOAT_EQ(group.Alpha(), alphaWhenStopped);
  // Half of 5 after 30 of 60 frames, where the stop left it. The other mover had 90 frames and
  // reached its end.
  EXPECT_NEAR(hud.GetTransform().LocalPosition().x, 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(other.LocalPosition().x, 5.0f);
}

TEST_F(TweenManagerTest, ACallbackMayStartTheNextTweenAndStopItself) {
  CanvasGroup& group = world_.CreateObject("Panel").AddComponent<CanvasGroup>();
  std::vector<std::string> steps;
  tweens_.Fade(group, 0.0f, 0.1f, {.onComplete = [&] {
                                     steps.push_back("faded out");
                                     // Runs while the finished tween is still calling back. It
                                     // must neither upset that call nor stop the fade started on
                                     // the next line.
                                     tweens_.StopAll(group);
                                     tweens_.Fade(group, 1.0f, 0.1f, {.onComplete = [&] { steps.push_back("back"); }});
                                   }});
  // Two fades of 6 frames each: the second starts in the callback and loses no frame.
  Frames(12);
  EXPECT_EQ(steps, (std::vector<std::string>{"faded out", "back"}));
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST_F(TweenManagerTest, ADestroyedTargetEndsItsTweensSilently) {
  Transform& bullet = MakeTransform("Bullet");
  bool called = false;
  tweens_.Move(bullet, {0.0f, 0.0f, 100.0f}, 1.0f, {.onComplete = [&called] { called = true; }});
  Frames(2);
  world_.Destroy(bullet.GetGameObject());
  // With the 2 before, 72 frames pass the 60 the move would take, so a callback would have shown
  // by now.
  Frames(70);
  EXPECT_FALSE(called);
  EXPECT_EQ(tweens_.RunningCount(), 0u);
}

TEST_F(TweenManagerTest, RotationsTurnTheShortestWay) {
  struct Case {
    glm::vec3 from;
    glm::vec3 to;
    glm::vec3 halfway;
  };
  // 350 to 10 goes 20 degrees up through 0, and 10 to 300 goes 70 degrees down, so halfway is 10 -
  // 35 = -25, or 335.
  for (const Case& c : {Case{{10, 100, 0}, {10, 10, 0}, {10, 55, 0}}, Case{{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},
                        Case{{0, 10, 0}, {0, 300, 0}, {0, 335, 0}}}) {
    Transform& holder = MakeTransform("Holder");
    holder.SetEulerAngles(c.from);
    tweens_.Rotate(holder, c.to, 0.5f);
    Frames(15);
    const glm::quat expected = QuatFromEuler(c.halfway);
    // q and -q are the same rotation, so the absolute dot product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(holder.Rotation(), expected)), 1.0f, 1e-4f) << "towards " << c.to.y;
    Frames(15);
    EXPECT_NEAR(std::abs(glm::dot(holder.Rotation(), QuatFromEuler(c.to))), 1.0f, 1e-5f);
  }
}

TEST_F(TweenManagerTest, AnEasingShapesTheWayButNotTheEnd) {
  Transform& linear = MakeTransform("Linear");
  Transform& eased = MakeTransform("Eased");
  tweens_.LocalMove(linear, {1.0f, 0.0f, 0.0f}, 1.0f);
  tweens_.LocalMove(eased, {1.0f, 0.0f, 0.0f}, 1.0f, {.ease = Ease::OutQuad});
  Frames(30);
  EXPECT_NEAR(linear.LocalPosition().x, 0.5f, 1e-4f);
  // OutQuad gives 1 - (1 - 0.5)^2 = 0.75 at half time.
  EXPECT_NEAR(eased.LocalPosition().x, 0.75f, 1e-4f);
  Frames(30);
  EXPECT_FLOAT_EQ(eased.LocalPosition().x, 1.0f);
}

}  // namespace
}  // namespace platform
