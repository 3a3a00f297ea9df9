/*
 * Plays scripts against a bare input object, with no world or scene, and checks on which frame
 * each event takes effect. A test builds a player from JSON text and then steps it with absolute
 * real times; the input object polls the player, which presses, moves, lifts or types. Events run
 * strictly in order, several in one frame if nothing holds them up. Clicks and aims go to a
 * handler set for their kind, which may keep the script waiting over several frames.
 */
#include "app/ScriptPlayer.h"

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace app {
namespace {

using ::testing::ElementsAre;

// Captured lines can be compared in a test, while nothing is printed among the test output.
platform::Log::Options CapturingQuietLog() {
  platform::Log::Options options;
  options.toStandardError = false;
  options.capture = true;
  return options;
}

Script ScriptOf(const char* text) { return Script::Parse(nlohmann::json::parse(text), "run.json"); }

class ScriptPlayerTest : public testing::Test {
 protected:
  // Makes a new player, so handlers must be set after this call, not before.
  void Play(const char* text) { player_ = std::make_unique<ScriptPlayer>(ScriptOf(text), log_); }
  // One frame's input step at the given real time.
  void FrameAt(double realTime) { input_.BeginFrame(player_.get(), realTime); }

  // Declared before player_, which is given this log, so the log outlives it.
  platform::Log log_{CapturingQuietLog()};
  platform::Input input_;
  std::unique_ptr<ScriptPlayer> player_;
};

struct TimingCase {
  const char* name;
  const char* script;
  std::vector<double> polls;
  std::size_t firesAtPoll;  // index into polls of the frame where Q goes down
};

// GoogleTest finds this by the argument's namespace and prints the script when a case fails, in
// place of the struct's raw bytes.
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.script; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class ScriptPlayerTimingTest : public ScriptPlayerTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(ScriptPlayerTimingTest, QGoesDownOnTheExpectedFrame) {
  const TimingCase& c = GetParam();
  Play(c.script);
  for (std::size_t poll = 0; poll < c.polls.size(); ++poll) {
    FrameAt(c.polls[poll]);
    // The equality also demands that Q is no longer newly down on later polls, such as the one at
    // 1.5 in the first case.
    EXPECT_EQ(input_.KeyWentDown(platform::Key::Q), poll == c.firesAtPoll) << "poll at " << c.polls[poll];
    // The player counts as finished in the very poll that runs its last event, not one frame
    // later.
    EXPECT_EQ(player_->Finished(), poll >= c.firesAtPoll) << "poll at " << c.polls[poll];
  }
}

// In the third case F1 is due at 1 but runs at the poll at 1.1, so the wait ends at 1.6; counted
// from 1 it would have ended by 1.55. The last case is short of 0.5 by a ten-millionth and still
// fires, whereas 0.999 is too early for a wait of 1, so the tolerance lies between those two gaps.
INSTANTIATE_TEST_SUITE_P(
    ScriptPlayer, ScriptPlayerTimingTest,
    testing::Values(
        TimingCase{"AtWaitsForRealTime", R"({"events":[{"key":"Q","at":1}]})", {0.0, 0.5, 0.99, 1.0, 1.5}, 3},
        TimingCase{"FirstWaitCountsFromStart", R"({"events":[{"wait":1},{"key":"Q"}]})", {0.5, 0.999, 1.0}, 2},
        TimingCase{"WaitCountsFromWhenThePreviousEventRan",
                   R"({"events":[{"key":"F1","at":1},{"wait":0.5},{"key":"Q"}]})",
                   {1.1, 1.55, 1.6},
                   2},
        TimingCase{"WaitWithAtNeedsBothWhenAtIsLater", R"({"events":[{"wait":0.5,"at":2},{"key":"Q"}]})",
                   {0.5, 1.9, 2.0},
                   2},
        TimingCase{"WaitWithAtNeedsBothWhenWaitIsLater", R"({"events":[{"wait":3,"at":2},{"key":"Q"}]})",
                   {2.0, 2.9, 3.0},
                   2},
        TimingCase{"AnAtAlreadyPastRunsAtOnce", R"({"events":[{"key":"F1","at":2},{"key":"Q","at":1}]})",
                   {1.0, 2.0},
                   1},
        TimingCase{"ZeroWaitsDoNotHoldUpTheFrame", R"({"events":[{"wait":0},{"wait":0},{"key":"Q"}]})", {0.0}, 0},
        TimingCase{"RoundingOnAFrameBoundaryDoesNotSlipAFrame", R"({"events":[{"wait":0.5},{"key":"Q"}]})",
                   {0.4999999},
                   0}),
    [](const testing::TestParamInfo<TimingCase>& param) { return std::string(param.param.name); });

// Scripts are written for a screen of 1080x1920. This one is half as wide and half as high, so
// (1080, 1920) arrives as (540, 960) and (108, 192) as (54, 96).
TEST_F(ScriptPlayerTest, ScalesReferencePixelsToTheActualScreen) {
  input_.SetScreenSize({540.0f, 960.0f});
  Play(R"({"events":[
      {"pointer":"down","x":1080,"y":1920},
      {"pointer":"move","x":540,"y":960,"at":1},
      {"pointer":"up","x":108,"y":192,"at":2}
  ]})");

  FrameAt(0.0);
  EXPECT_TRUE(input_.PointerDown());
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(540.0f, 960.0f));
  FrameAt(1.0);
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(270.0f, 480.0f));
  EXPECT_EQ(input_.PointerDelta(), glm::vec2(-270.0f, -480.0f));
  FrameAt(2.0);
  EXPECT_TRUE(input_.PointerUp());
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(54.0f, 96.0f));
}

TEST_F(ScriptPlayerTest, ReleaseLiftsWhereThePointerIsOnlyWhenHeld) {
  Play(R"({"events":[
      {"pointer":"down","x":100,"y":100},
      {"pointer":"move","x":300,"y":250,"at":1},
      {"release":true,"at":2},
      {"release":true,"at":3}
  ]})");

  FrameAt(0.0);
  FrameAt(1.0);
  ASSERT_TRUE(input_.PointerHeld());
  FrameAt(2.0);
  EXPECT_TRUE(input_.PointerUp());
  EXPECT_FALSE(input_.PointerHeld());
  // The release event carries no position, so the lift happens where the last move left the
  // pointer.
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(300.0f, 250.0f));
  // The second release finds nothing held, so it reports no lift but still counts as run.
  FrameAt(3.0);
  EXPECT_FALSE(input_.PointerUp());
  EXPECT_FALSE(input_.PointerDown());
  EXPECT_TRUE(player_->Finished());
}

// Skipping takes no time: both actions are passed over and Q goes down within the same frame.
TEST_F(ScriptPlayerTest, ActionsWithoutAHandlerAreSkippedWithALogLine) {
  Play(R"({"events":[{"click":"Level0.StartGame"},{"aim":"Enemy"},{"key":"Q"}]})");

  FrameAt(0.0);
  EXPECT_TRUE(input_.KeyWentDown(platform::Key::Q));
  EXPECT_TRUE(player_->Finished());
  EXPECT_THAT(log_.CapturedLines(),
              ElementsAre(R"(script: no handler for click "Level0.StartGame"; skipped (run.json: /events/0))",
                          R"(script: no handler for aim "Enemy"; skipped (run.json: /events/1))"));
}

// Keeps an action running for a set number of frames, pressing on the first,
// and records every call.
class FakeHandler : public ScriptActionHandler {
 public:
  explicit FakeHandler(int framesToRun) : framesToRun_(framesToRun) {}

  ActionProgress Step(const ScriptEvent& event, platform::Input& input, double realTime) override {
    if (calls.empty()) input.Press({10.0f, 20.0f});
    calls.emplace_back(event.selector, realTime);
    // The call is recorded before the count is compared, so with 3 the first two calls return
    // Running and the third Done. With 1 or less the first call is already Done.
    return static_cast<int>(calls.size()) < framesToRun_ ? ActionProgress::Running : ActionProgress::Done;
  }

  std::vector<std::pair<std::string, double>> calls;

 private:
  int framesToRun_;
};

TEST_F(ScriptPlayerTest, ARunningActionHoldsUpLaterEventsUntilDone) {
  Play(R"({"events":[{"aim":"Enemy"},{"key":"Q"},{"wait":0.5},{"key":"F1"}]})");
  auto handler = std::make_unique<FakeHandler>(3);
  // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
  // reference stays good as long as the player keeps the handler.
  FakeHandler& calls = *handler;
  player_->SetActionHandler(ScriptEvent::Kind::Aim, std::move(handler));

  FrameAt(0.0);
  EXPECT_TRUE(input_.PointerDown());
  EXPECT_FALSE(input_.KeyWentDown(platform::Key::Q));
  FrameAt(1.0);
  EXPECT_FALSE(input_.KeyWentDown(platform::Key::Q));
  // The third step reports Done and Q follows in the same frame. The wait of 0.5 then counts from
  // 2.0, which is why F1 is still up at 2.4 and goes down at 2.5.
  FrameAt(2.0);
  EXPECT_TRUE(input_.KeyWentDown(platform::Key::Q));
  EXPECT_FALSE(player_->Finished());
  FrameAt(2.4);
  EXPECT_FALSE(input_.KeyWentDown(platform::Key::F1));
  FrameAt(2.5);
  EXPECT_TRUE(input_.KeyWentDown(platform::Key::F1));
  EXPECT_TRUE(player_->Finished());

  using Call = std::pair<std::string, double>;
  // Three entries and no more: once an action is done, its handler isn't stepped again for it.
  EXPECT_THAT(calls.calls, ElementsAre(Call{"Enemy", 0.0}, Call{"Enemy", 1.0}, Call{"Enemy", 2.0}));
  EXPECT_TRUE(log_.CapturedLines().empty());
}

TEST_F(ScriptPlayerTest, AnEmptyScriptIsFinishedAtOnce) {
  Play(R"({"events":[]})");
  EXPECT_TRUE(player_->Finished());
  FrameAt(0.0);
  EXPECT_FALSE(input_.PointerDown());
}

}  // namespace
}  // namespace app
