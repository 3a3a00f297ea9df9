// The script's aim: a finger that drags the view onto a target in a level,
// holds until the shot goes off and lifts.

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "actors/Enemy.h"
#include "app/GameStatics.h"
#include "app/Script.h"
#include "app/ScriptAim.h"
#include "app/ScriptPlayer.h"
#include "level/Level.h"
#include "level/LevelTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/render/Camera.h"
#include "support/GameTest.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Where the view looks when the level starts: the camera holder's place and yaw in the test level.
constexpr glm::vec3 kViewFrom{0.0f, 2.0f, -17.0f};
constexpr float kViewYaw = 20.0f;

// A target standing `right` and `up` degrees off the view's centre, `distance` units away.
struct Placement {
  std::string name;
  float right = 0.0f;
  float up = 0.0f;
  float distance = 15.0f;
};

// Plays a script with the aim handler and notes, each frame, what the finger did.
class WatchedScript : public platform::InputSource {
 public:
  WatchedScript(platform::World& world, platform::Log& log, const std::string& script)
      : player_(Script::Parse(nlohmann::json::parse(script), "aim.json"), log) {
    player_.SetActionHandler(ScriptEvent::Kind::Aim, std::make_unique<ScriptAim>(world));
  }

  void Poll(platform::Input& input, double realTime) override {
    if (!startedAt) startedAt = realTime;
    const bool wasFinished = player_.Finished();
    const bool bulletInFlight = Level::inShoot;
    player_.Poll(input, realTime);
    pressedInFlight = pressedInFlight || (bulletInFlight && input.PointerDown());
    if (!wasFinished && player_.Finished()) {
      finishedAt = realTime;
      heldWhenFinished = input.PointerHeld();
      liftedInFinishingFrame = input.PointerUp();
    }
  }
  [[nodiscard]] bool Finished() const { return player_.Finished(); }

  // Real seconds since the world started, of the first frame and of the frame the script finished in.
  std::optional<double> startedAt;
  std::optional<double> finishedAt;
  bool heldWhenFinished = false;
  bool liftedInFinishingFrame = false;
  bool pressedInFlight = false;

 private:
  ScriptPlayer player_;
};

class ScriptAimTest : public gametest::GameSceneTest {
 protected:
  ~ScriptAimTest() override { world_.SetInputSource(nullptr); }

  // The test level with real bullets and the given targets; three kills to
  // win, so no shot here is the final one. The intro ends by itself unless
  // `endIntro` is false.
  Level& StartLevel(const std::vector<Placement>& targets, nlohmann::json fields = nlohmann::json::object(),
                    bool endIntro = true, const nlohmann::json& more = nlohmann::json::array()) {
    fields.merge_patch({{"charToKill", 3},
                        {"ammoCount", 3},
                        {"bulletSpeed", 0.5},
                        {"bulletTemplates", {{{"prefab", "bullet"}}, {{"prefab", "bullet"}}, {{"prefab", "bullet"}}}}});
    nlohmann::json scene = nlohmann::json::parse(leveltest::LevelScene(fields));
    // A wall behind the targets, so that a shot past one strikes something and counts as a miss.
    scene["objects"].push_back({{"name", "Backdrop"},
                                {"position", {0, 0, 40}},
                                {"components", {{{"type", "BoxCollider"}, {"size", {400, 400, 1}}}}}});
    for (const Placement& target : targets) {
      const float yaw = glm::radians(kViewYaw + target.right);
      const float up = glm::radians(target.up);
      const glm::vec3 at = kViewFrom + target.distance * glm::vec3(std::sin(yaw) * std::cos(up), std::sin(up),
                                                                   std::cos(yaw) * std::cos(up));
      scene["objects"].push_back(leveltest::TargetInstance(target.name, target.name, {at.x, at.y, at.z}));
    }
    for (const nlohmann::json& object : more) scene["objects"].push_back(object);
    GameStatics::ResetAll();
    world_.GetTime().SetTimeScale(1.0f);
    WriteScene("level1", scene.dump());
    world_.LoadSceneNow("level1");
    Frames(1);
    log_.ClearCaptured();
    Level& level = *world_.FindFirst<Level>();
    if (endIntro) level.ActivateUI();
    return level;
  }

  // Runs frames until the script has finished, for at most `limit` seconds of real time.
  WatchedScript& Play(const std::string& script, double limit = 20.0) {
    script_.emplace(world_, log_, script);
    world_.SetInputSource(&*script_);
    for (int frame = 0; frame < static_cast<int>(limit / kFrame) && !script_->Finished(); ++frame) Frames(1);
    return *script_;
  }

  // Runs frames until no bullet flies, for at most `limit` seconds.
  void UntilLanded(double limit = 5.0) {
    for (int frame = 0; frame < static_cast<int>(limit / kFrame) && Level::inShoot; ++frame) Frames(1);
  }

  [[nodiscard]] Enemy& Target(const std::string& name) { return *world_.Find(name)->GetComponent<Enemy>(); }

  std::optional<WatchedScript> script_;
};

TEST_F(ScriptAimTest, AimsByTypeOrByPathFiresAndLiftsBeforeItIsDone) {
  for (const char* selector : {"Enemy", "Boss", "Boss/Body/Head/Hypercasual_char_Head"}) {
    SCOPED_TRACE(selector);
    Level& level = StartLevel({{.name = "Boss", .right = 20.0f, .up = 5.0f}});
    const WatchedScript& run = Play(nlohmann::json{{"events", {{{"aim", selector}}}}}.dump(), 10.0);
    ASSERT_TRUE(run.finishedAt) << "no shot within ten seconds";
    EXPECT_EQ(level.bulletCount, 1);
    EXPECT_EQ(level.killCount, 1) << "the shot went into the target";
    EXPECT_TRUE(Level::inShoot) << "done as soon as the finger is up, while the bullet flies";
    EXPECT_FALSE(run.heldWhenFinished);
    EXPECT_FALSE(run.liftedInFinishingFrame) << "the lift is a frame of its own";
    UntilLanded();
    EXPECT_FALSE(Target("Boss").Alive());
    EXPECT_THAT(log_.CapturedLines(), IsEmpty());
  }
}

TEST_F(ScriptAimTest, TheFingerLearnsHowFarADragTurnsTheViewAndShootsTheTargetNotPastIt) {
  struct Case {
    float aimSpeed;
    Placement target;
    glm::vec2 screen{1080.0f, 1920.0f};
  };
  for (const Case& aim : {Case{0.1f, {.name = "Boss", .right = -30.0f, .up = 12.0f}},
                          Case{0.04f, {.name = "Boss", .right = 18.0f, .up = -6.0f}},
                          Case{0.3f, {.name = "Boss", .right = 20.0f, .up = 5.0f}},
                          Case{0.3f, {.name = "Boss", .right = -6.0f, .up = -2.0f, .distance = 40.0f}},
                          Case{0.6f, {.name = "Boss", .right = 12.0f, .up = 8.0f}},
                          // A small window: strokes are cut short at its edge.
                          Case{0.1f, {.name = "Boss", .right = 24.0f, .up = -20.0f}, {540.0f, 960.0f}}}) {
    SCOPED_TRACE(testing::Message() << "aimSpeed " << aim.aimSpeed << ", " << aim.target.right << " right");
    Level& level = StartLevel({aim.target}, {{"aimSpeed", aim.aimSpeed}});
    world_.GetInput().SetScreenSize(aim.screen);
    const WatchedScript& run = Play(R"({"events": [{"aim": "Boss"}]})", 10.0);
    ASSERT_TRUE(run.finishedAt) << "no shot within ten seconds";
    EXPECT_EQ(level.bulletCount, 1);
    EXPECT_EQ(level.killCount, 1) << "the shot went into the target";
    EXPECT_LT(*run.finishedAt - *run.startedAt, 5.0);
  }
}

TEST_F(ScriptAimTest, TheFingerFollowsATargetThatWalksAcrossTheViewWhileTheTimerRuns) {
  Level& level = StartLevel({{.name = "Boss", .right = -4.0f, .up = 2.0f}});
  script_.emplace(world_, log_, R"({"events": [{"aim": "Boss"}]})");
  world_.SetInputSource(&*script_);
  platform::Transform& boss = world_.Find("Boss")->GetTransform();
  // Across the view at a walk: a zoom volume as narrow as a body is crossed
  // in well under the time the timer takes to fill.
  const glm::vec3 across = glm::normalize(glm::vec3(std::cos(glm::radians(kViewYaw)), 0.0f,
                                                    -std::sin(glm::radians(kViewYaw))));
  constexpr float kWalk = 1.2f;
  for (int frame = 0; frame < static_cast<int>(10.0 / kFrame) && level.bulletCount == 0; ++frame) {
    boss.SetPosition(boss.Position() + across * (kWalk * world_.GetTime().DeltaTime()));
    Frames(1);
  }
  EXPECT_EQ(level.bulletCount, 1) << "no shot within ten seconds";
  EXPECT_EQ(level.killCount, 1) << "the shot went into the walker";
}

TEST_F(ScriptAimTest, SomeoneSteppingIntoTheLineOfFireAsTheTimerRunsOutMakesTheFingerLiftBeforeTheShot) {
  const nlohmann::json passerBy = {{"prefab", "civilian"}, {"name", "Passer-by"}, {"position", {-30, 1, 0}}};
  Level& level = StartLevel({{.name = "Boss", .right = 20.0f, .up = 5.0f}}, nlohmann::json::object(), true,
                            nlohmann::json::array({passerBy}));
  script_.emplace(world_, log_, R"({"events": [{"aim": "Boss"}]})");
  world_.SetInputSource(&*script_);
  for (int frame = 0; frame < 600 && Level::zoomValue < 1.8f; ++frame) Frames(1);
  ASSERT_GE(Level::zoomValue, 1.8f) << "the scope never came near firing";

  // Just in front of its chest: the scope looks through people and still rests on its zoom volume.
  const platform::Transform& view = level.cam->GetTransform();
  const glm::vec3 chest = world_.Find("Boss/Body")->GetTransform().Position() + glm::vec3(0.0f, 0.78f, 0.0f);
  const glm::vec3 inFront = chest + 0.45f * glm::normalize(view.Position() - chest);
  world_.Find("Passer-by")->GetTransform().SetPosition(inFront + glm::vec3(0.0f, 0.22f, 0.0f));
  // The timer might fill in the next frame: the finger lifts in the first frame that sees the passer-by.
  Frames(1);
  EXPECT_TRUE(world_.GetInput().PointerUp());
  Seconds(3.0);
  EXPECT_EQ(level.bulletCount, 0) << "no shot went into the passer-by";
  EXPECT_TRUE(level.inGame);
}

TEST_F(ScriptAimTest, AnAimWhileABulletFliesWaitsForItToLandAndTakesTheNextLivingTarget) {
  Level& level = StartLevel({{.name = "First", .right = 20.0f, .up = 5.0f}, {.name = "Second", .right = -15.0f}});
  const WatchedScript& run = Play(R"({"events": [{"aim": "Enemy"}, {"aim": "Enemy"}]})");
  ASSERT_TRUE(run.finishedAt);
  EXPECT_FALSE(run.pressedInFlight);
  EXPECT_EQ(level.killCount, 2);
  EXPECT_THAT(log_.CapturedLines(), IsEmpty());
  UntilLanded();
  EXPECT_FALSE(Target("First").Alive());
  EXPECT_FALSE(Target("Second").Alive());
}

TEST_F(ScriptAimTest, AimingAtATypeSkipsDeadTargets) {
  Level& level = StartLevel({{.name = "First", .right = -10.0f}, {.name = "Second", .right = 15.0f, .up = -4.0f}});
  Target("First").Die();
  ASSERT_TRUE(Play(R"({"events": [{"aim": "Enemy"}]})").finishedAt);
  EXPECT_EQ(level.killCount, 1);
  UntilLanded();
  EXPECT_FALSE(Target("Second").Alive());
}

TEST_F(ScriptAimTest, ASelectorMatchingNothingIsSkippedAtOnceWithOneLogLine) {
  struct Case {
    const char* selector;
    const char* logged;
  };
  for (const Case& aim : {
           Case{"Citizen", R"(script: aim "Citizen" matches no active object carrying it; skipped (/events/0))"},
           Case{"Enemy",
                R"(script: aim "Enemy" matches no active object carrying it that is still alive; skipped (/events/0))"},
           Case{"Boss/Arm", R"(script: aim "Boss/Arm" matches no active object; skipped (/events/0))"},
       }) {
    SCOPED_TRACE(aim.selector);
    Level& level = StartLevel({{.name = "Boss", .right = 20.0f}});
    Target("Boss").Die();
    const WatchedScript& run = Play(nlohmann::json{{"events", {{{"aim", aim.selector}}}}}.dump(), 1.0);
    ASSERT_TRUE(run.finishedAt);
    EXPECT_EQ(*run.finishedAt, *run.startedAt) << "done in the frame it began";
    EXPECT_FALSE(run.heldWhenFinished);
    EXPECT_EQ(level.bulletCount, 0);
    EXPECT_THAT(log_.CapturedLines(), ElementsAre(aim.logged));
  }
}

TEST_F(ScriptAimTest, AnAimDuringTheIntroEndsItAndFires) {
  Level& level = StartLevel({{.name = "Boss", .right = 20.0f, .up = 5.0f}}, nlohmann::json::object(), false);
  ASSERT_FALSE(level.inGame);
  ASSERT_TRUE(Play(R"({"events": [{"aim": "Enemy"}]})", 10.0).finishedAt);
  EXPECT_TRUE(level.inGame);
  EXPECT_EQ(level.killCount, 1);
}

TEST_F(ScriptAimTest, ATargetBeyondTheViewsLimitsIsGivenUpAfterFifteenSeconds) {
  Level& level = StartLevel({{.name = "Boss", .right = 40.0f}});
  const WatchedScript& run = Play(R"({"events": [{"aim": "Boss"}]})", 20.0);
  ASSERT_TRUE(run.finishedAt);
  EXPECT_NEAR(*run.finishedAt - *run.startedAt, 15.0, 2 * kFrame);
  EXPECT_FALSE(run.heldWhenFinished);
  EXPECT_EQ(level.bulletCount, 0);
  EXPECT_THAT(log_.CapturedLines(),
              ElementsAre(R"(script: aim "Boss": no shot within 15 s; the finger lifted (/events/0))"));
}

TEST_F(ScriptAimTest, ABulletThatNeverLandsHoldsTheAimUpFifteenSecondsAtMost) {
  StartLevel({{.name = "Boss", .right = 10.0f}});
  Level::inShoot = true;  // as a bullet whose scene went away under it once left it
  const WatchedScript& run = Play(R"({"events": [{"aim": "Boss"}]})", 20.0);
  ASSERT_TRUE(run.finishedAt);
  EXPECT_NEAR(*run.finishedAt - *run.startedAt, 15.0, 2 * kFrame);
  EXPECT_FALSE(run.pressedInFlight);
  EXPECT_THAT(log_.CapturedLines(),
              ElementsAre(R"(script: aim "Boss": a bullet has been in flight for 15 s; skipped (/events/0))"));
}

}  // namespace
}  // namespace app
