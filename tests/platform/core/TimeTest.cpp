/*
 * Checks the clock of a world by running frames of known real length and reading what comes out.
 * Real time is limited per frame, scaled into game time, and game time is saved up until it pays
 * for fixed steps of 0.02 s. A small system in the fixed-step stage records the frame of each
 * step, which shows both how many steps ran and when.
 */
#include "platform/core/Time.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/World.h"
#include "platform/core/WorldSystem.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Notes the frame of every fixed step, and what the clock reads inside one.
class StepCounter : public WorldSystem {
 public:
  void Step(World& world) override {
    const Time& time = world.GetTime();
    // A frame that runs several steps appears several times.
    frames.push_back(time.FrameCount());
    // The flag stays set once raised, so one check after the run covers all the steps.
    if (!time.InFixedStep() || time.DeltaTime() != time.FixedDeltaTime()) wrongDelta = true;
  }
  std::vector<std::int64_t> frames;
  bool wrongDelta = false;
};

class TimeTest : public testing::Test {
 protected:
  TimeTest()
      : steps_(static_cast<StepCounter&>(world_.AddSystem(FrameStage::FixedStep, std::make_unique<StepCounter>()))) {}

  void Frames(int count, double realDelta = kFrame) {
    for (int i = 0; i < count; ++i) world_.Frame(realDelta);
  }

  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  StepCounter& steps_;
};

TEST_F(TimeTest, FixedStepsFollowTheGameTimeThatHasAccumulated) {
  struct Case {
    float timeScale;
    int frames;
    std::vector<std::int64_t> firstSteps;  // frames of the first few steps
    std::size_t steps;
  };
  // At full speed the saved time after frame 2 is 0.0333 s: one step, 0.0133 left. Frame 6 uses up
  // the rest exactly, so frame 7 has no step and 8 is next.
  const std::vector<Case> cases = {
      // 1/60 s a frame: a step in five frames of every six.
      {1.0f, 60, {2, 3, 4, 5, 6, 8}, 50},
      // 0.005 s a frame: one step every fourth frame.
      {0.3f, 60, {4, 8, 12, 16}, 15},
      // 1/30000 s a frame: nothing for 599 frames, then one step.
      {0.002f, 1200, {600, 1200}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    Log log(Log::Options{.toStandardError = false});
    // A new world for each case, so no saved-up time carries over.
    World world(log);
    auto& steps = static_cast<StepCounter&>(world.AddSystem(FrameStage::FixedStep, std::make_unique<StepCounter>()));
    world.GetTime().SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) world.Frame(kFrame);

    // Stops the test here if steps are missing, since the next check reads that many entries from
    // the front.
    ASSERT_EQ(steps.frames.size(), c.steps);
    EXPECT_EQ(std::vector<std::int64_t>(steps.frames.begin(), steps.frames.begin() + c.firstSteps.size()),
              c.firstSteps);
    EXPECT_FALSE(steps.wrongDelta);
    EXPECT_FALSE(world.GetTime().InFixedStep());
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), static_cast<float>(kFrame) * c.timeScale);
  }
}

TEST_F(TimeTest, AWorldToldToStepAtSixtyHertzStepsOnceEachSixtiethOfASecond) {
  Time& time = world_.GetTime();
  EXPECT_EQ(time.FixedDeltaTime(), Time::kFixedDeltaTime);
  time.SetFixedDeltaTime(1.0f / 60.0f);
  Frames(60);
  ASSERT_EQ(steps_.frames.size(), 60U);
  EXPECT_EQ(steps_.frames.front(), 1);
  EXPECT_EQ(steps_.frames.back(), 60);
  EXPECT_FALSE(steps_.wrongDelta);
}

TEST_F(TimeTest, ALongRealFrameIsCutToAThirdOfASecond) {
  world_.GetTime().SetTimeScale(0.5f);
  Frames(1, 2.0);
  const Time& time = world_.GetTime();
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 1.0f / 6.0f);
  EXPECT_NEAR(time.RealTime(), 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(time.GameTime(), 1.0 / 6.0, 1e-6);
  // All in a single frame: 0.1667 / 0.02 gives 8 whole steps, with about 0.0067 s left over.
  EXPECT_EQ(steps_.frames.size(), 8u);  // 1/6 s of game time

  Frames(1, -1.0);  // a clock that runs backwards counts as no time
  EXPECT_EQ(time.UnscaledDeltaTime(), 0.0f);
  EXPECT_NEAR(time.RealTime(), 1.0 / 3.0, 1e-6);
  EXPECT_EQ(time.FrameCount(), 2);
}

TEST_F(TimeTest, ATimeScaleChangeTakesEffectFromTheNextFramesDeltaTime) {
  std::vector<float> deltas;
  coretest::Probe& probe = world_.CreateObject("Clock").AddComponent<coretest::Probe>();
  probe.On(coretest::Hook::Frame, [this, &deltas](coretest::Probe&) {
    Time& time = world_.GetTime();
    deltas.push_back(time.DeltaTime());
    // Set during frame 2, whose delta is already fixed, so frame 3 is the first to be halved.
    if (time.FrameCount() == 2) time.SetTimeScale(0.5f);
  });
  Frames(4);
  const float full = static_cast<float>(kFrame);
  EXPECT_EQ(deltas, (std::vector<float>{full, full, full * 0.5f, full * 0.5f}));
  // Two full frames and two halves make three frames of game time.
  EXPECT_NEAR(world_.GetTime().GameTime(), 3.0 * kFrame, 1e-6);
  EXPECT_NEAR(world_.GetTime().RealTime(), 4.0 * kFrame, 1e-6);
}

TEST_F(TimeTest, TimeScaleIsNeverNegativeAndZeroStopsGameTime) {
  Time& time = world_.GetTime();
  time.SetTimeScale(-2.0f);
  EXPECT_EQ(time.TimeScale(), 0.0f);
  Frames(30);
  EXPECT_EQ(time.GameTime(), 0.0);
  EXPECT_TRUE(steps_.frames.empty());
  // Real time goes on: 30 frames of 1/60 s.
  EXPECT_NEAR(time.RealTime(), 0.5, 1e-6);
}

TEST_F(TimeTest, HeldGameClockStandsStillUntilEveryHoldIsReleased) {
  Time& time = world_.GetTime();
  time.HoldGameClock();
  time.HoldGameClock();
  Frames(30);
  // Holds are counted, so one release after two holds leaves the clock standing.
  time.ReleaseGameClock();
  Frames(30);
  EXPECT_EQ(time.GameTime(), 0.0);
  EXPECT_TRUE(steps_.frames.empty());
  EXPECT_EQ(time.TimeScale(), 1.0f);

  time.ReleaseGameClock();
  time.ReleaseGameClock();  // one release too many holds nothing back later
  Frames(30);
  // Of 90 real frames only the last 30 count as game time: 0.5 s, or 25 steps of 0.02 s.
  EXPECT_NEAR(time.GameTime(), 0.5, 1e-6);
  EXPECT_NEAR(time.RealTime(), 1.5, 1e-6);
  EXPECT_EQ(steps_.frames.size(), 25U);
}

}  // namespace
}  // namespace platform
