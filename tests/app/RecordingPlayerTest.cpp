// A recording played into a world: each frame gets its recorded screen, step
// and reports, and the game clock stands while the recorded window was away.

#include "app/RecordingPlayer.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace app {
namespace {

// The four lines after the header hold 2 + 1 + 1 + 2 = 6 frames, as a "moves" line has one frame
// for each point. What a line leaves out carries over, so the step of 0.02 holds to the end.
constexpr const char* kRecording =
    R"({"sniper":"recording","version":1,"seed":5,"scene":"start","screen":[1080,1920],"settings":{},"journal":0,)"
    R"("store":{},"assets":{"hash":"cbf29ce484222325","files":{}}})"
    "\n"
    R"({"dt":0.02,"idle":2})"
    "\n"
    R"({"focus":false,"in":[["down",540,960],["key","Q"]]})"
    "\n"
    R"({"focus":true,"minimised":true,"idle":1})"
    "\n"
    R"({"minimised":false,"screen":[540,960],"moves":[[100,200],[110,210]]})"
    "\n";

TEST(RecordingPlayerTest, EachFrameGetsItsScreenStepAndReportsAndTheClockStandsWhileAway) {
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  platform::World world(log, 5);
  auto player = std::make_shared<RecordingPlayer>(
      std::make_shared<const Recording>(Recording::Parse(kRecording, "session.jsonl")));
  // The world gets a bare pointer, so `player` has to stay alive while frames are played.
  world.SetInputSource(player.get());
  const platform::Input& input = world.GetInput();
  const platform::Time& time = world.GetTime();

  struct Expected {
    double gameTime;
    bool pressed;
    glm::vec2 screen;
    glm::vec2 pointer;
  };
  // Frames 3 and 4 are unfocused and then minimised, so game time stands at 0.04 and moves on to
  // 0.06 in frame 5. Recorded points are in reference pixels: on the screen 540 wide, [100,200]
  // arrives as (50, 100).
  const Expected frames[] = {{0.02, false, {1080, 1920}, {0, 0}},    {0.04, false, {1080, 1920}, {0, 0}},
                             {0.04, true, {1080, 1920}, {540, 960}}, {0.04, false, {1080, 1920}, {540, 960}},
                             {0.06, false, {540, 960}, {50, 100}},   {0.08, false, {540, 960}, {55, 105}}};
  for (std::size_t frame = 0; frame < std::size(frames); ++frame) {
    ASSERT_FALSE(player->Finished()) << "frame " << frame + 1;
    player->PlayFrame(world);
    EXPECT_NEAR(time.GameTime(), frames[frame].gameTime, 1e-6) << "frame " << frame + 1;
    EXPECT_EQ(input.PointerDown(), frames[frame].pressed) << "frame " << frame + 1;
    // The press and the Q key are reported in the same frame, so one flag serves both, and both
    // are gone a frame later without a recorded release.
    EXPECT_EQ(input.KeyWentDown(platform::Key::Q), frames[frame].pressed) << "frame " << frame + 1;
    EXPECT_EQ(input.ScreenSize(), frames[frame].screen) << "frame " << frame + 1;
    EXPECT_EQ(input.PointerPosition(), frames[frame].pointer) << "frame " << frame + 1;
  }
  EXPECT_TRUE(player->Finished());
  EXPECT_EQ(player->FramesPlayed(), 6);
  EXPECT_EQ(time.FrameCount(), 6);
  // Real time counts the two frames away as well: 6 * 0.02 = 0.12.
  EXPECT_NEAR(time.RealTime(), 0.12, 1e-6) << "real time ran on while the clock stood";
  EXPECT_EQ(player->RealTimePlayed(), time.RealTime());
  // Focus came back in frame 4 and the window in frame 5, so nothing holds the clock any more.
  EXPECT_FALSE(time.GameClockHeld());
}

}  // namespace
}  // namespace app
