// A window's frames step in whole ticks of 1/720 s of the clock, so a
// display's steady rate gives one step frame after frame, and the game's real
// time never strays from the clock's by more than half a tick.

#include "app/WindowClock.h"

#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace app {
namespace {

struct Display {
  const char* name;
  double rate;    // frames a second
  double jitter;  // seconds either way that each frame's clock reading strays
  std::size_t stepsExpected;
};

void PrintTo(const Display& display, std::ostream* out) { *out << display.name; }

class WindowClockTest : public testing::TestWithParam<Display> {};

TEST_P(WindowClockTest, SteadyFramesAreEqualStepsThatKeepToTheClock) {
  const Display& display = GetParam();
  WindowClock clock;
  std::set<double> steps;
  double given = 0.0;
  for (int frame = 1; frame <= 600; ++frame) {
    const double jitter = display.jitter * std::sin(frame * 2.3);
    const double elapsed = frame / display.rate + jitter;
    const double step = clock.StepAt(elapsed);
    given += step;
    if (frame > 1) steps.insert(step);
    ASSERT_LE(std::abs(given - elapsed), 0.5 / WindowClock::kTicksPerSecond + 1e-12) << "frame " << frame;
  }
  EXPECT_EQ(steps.size(), display.stepsExpected);
}

INSTANTIATE_TEST_SUITE_P(WindowClock, WindowClockTest,
                         testing::Values(Display{"At60Hz", 60.0, 0.0005, 1}, Display{"At144Hz", 144.0, 0.0003, 1},
                                         Display{"At90Hz", 90.0, 0.0, 1},
                                         // A display slightly off 60 Hz now and then takes a tick more.
                                         Display{"At59_94Hz", 59.94, 0.0, 2}));

TEST(WindowClockStallTest, AClockThatHasNotMovedGivesNoTime) {
  WindowClock clock;
  EXPECT_EQ(clock.StepAt(0.0), 0.0);
  EXPECT_EQ(clock.StepAt(0.5), 0.5);
  EXPECT_EQ(clock.StepAt(0.5), 0.0);
  EXPECT_EQ(clock.StepAt(0.5 + 0.4 / WindowClock::kTicksPerSecond), 0.0) << "less than half a tick waits";
  EXPECT_DOUBLE_EQ(clock.StepAt(0.5 + 0.6 / WindowClock::kTicksPerSecond), 1.0 / WindowClock::kTicksPerSecond);
}

}  // namespace
}  // namespace app
