/*
 * Checks how haptic requests are recorded and when they reach a device. Most of the setup hangs on
 * a fake device that writes each rumble into a list owned by the fixture, so a test can compare
 * what was asked for with what was actually played. Requests are stamped with game time, so tests
 * step the world's frames before playing one. Without an installed device the world still supplies
 * a recorder, whose requests count as not felt.
 */
#include "platform/haptics/Haptics.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/haptics/LocalHaptics.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Stands in for the real device: it notes each rumble and reports success, which lets a request
// count as felt.
struct RecordingRumble final : RumbleDevice {
  struct Call {
    float strength;
    std::uint32_t milliseconds;
  };
  explicit RecordingRumble(std::vector<Call>& into) : calls(into) {}
  bool Rumble(float strength, std::uint32_t milliseconds) override {
    calls.push_back({strength, milliseconds});
    return true;
  }
  // A reference to the test's own list, because the device itself is handed over to LocalHaptics
  // and is out of the test's reach afterwards.
  std::vector<Call>& calls;
};

class HapticsTest : public testing::Test {
 protected:
  // Must run before the first Haptics::Of in a test, since Of creates a recorder without a device
  // when the world has none.
  Haptics& InstallWithDevice() {
    return static_cast<Haptics&>(world_.AddSystem(
        FrameStage::Effects, std::make_unique<LocalHaptics>(world_, std::make_unique<RecordingRumble>(rumbles_))));
  }

  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  std::vector<RecordingRumble::Call> rumbles_;
};

TEST_F(HapticsTest, EveryRequestIsRecordedWithItsKindFlagAndGameTime) {
  Haptics& haptics = InstallWithDevice();
  EXPECT_EQ(&Haptics::Of(world_), &haptics);
  world_.GetTime().SetTimeScale(0.5f);
  // Sixty frames of 1/60 s make one real second, which at a time scale of 0.5 is 0.5 s of game
  // time, the value checked below.
  for (int i = 0; i < 60; ++i) world_.Frame(1.0 / 60.0);
  haptics.Play(HapticKind::HeavyImpact, true);
  haptics.SetEnabled(false);
  haptics.Play(HapticKind::Failure, false);

  ASSERT_EQ(haptics.Requests().size(), 2U);
  const HapticRequest& heavy = haptics.Requests()[0];
  EXPECT_EQ(heavy.kind, HapticKind::HeavyImpact);
  EXPECT_TRUE(heavy.vibrationFallback);
  EXPECT_NEAR(heavy.gameTime, 0.5, 1e-6);
  EXPECT_TRUE(heavy.felt);
  const HapticRequest& failure = haptics.Requests()[1];
  EXPECT_EQ(failure.kind, HapticKind::Failure);
  EXPECT_FALSE(failure.vibrationFallback);
  EXPECT_FALSE(failure.felt) << "the switch is off";
  // Both requests are recorded, but only the first, made before the switch went off, is in the
  // device's list.
  ASSERT_EQ(rumbles_.size(), 1U) << "nothing reaches the device while switched off";
  EXPECT_EQ(rumbles_[0].milliseconds, LocalHaptics::PulseOf(HapticKind::HeavyImpact).milliseconds);
}

TEST_F(HapticsTest, EachKindHasItsOwnPulseAndStrongerTapsAreStronger) {
  const auto light = LocalHaptics::PulseOf(HapticKind::LightImpact);
  const auto medium = LocalHaptics::PulseOf(HapticKind::MediumImpact);
  const auto heavy = LocalHaptics::PulseOf(HapticKind::HeavyImpact);
  EXPECT_LT(light.strength, medium.strength);
  EXPECT_LT(medium.strength, heavy.strength);
  // The two outcome pulses are told apart from the impacts by length: each lasts longer than even
  // the heavy tap.
  for (HapticKind kind : {HapticKind::Success, HapticKind::Failure}) {
    EXPECT_GT(LocalHaptics::PulseOf(kind).milliseconds, heavy.milliseconds) << HapticKindName(kind);
  }
}

TEST_F(HapticsTest, AWorldWithoutHapticsGetsOneThatOnlyRecords) {
  Haptics& haptics = Haptics::Of(world_);
  EXPECT_EQ(&Haptics::Of(world_), &haptics);
  haptics.Play(HapticKind::Success, false);
  ASSERT_EQ(haptics.Requests().size(), 1U);
  EXPECT_FALSE(haptics.Requests()[0].felt) << "no device to feel it on";
}

TEST_F(HapticsTest, OnlyTheLatestRequestsAreKept) {
  Haptics& haptics = Haptics::Of(world_);
  // With three requests more than the limit, numbers 0, 1 and 2 fall out. Number 3 is the only
  // Success, so finding it at the front proves exactly three were dropped.
  for (std::size_t i = 0; i < Haptics::kRecordedRequests + 3; ++i) {
    haptics.Play(i == 3 ? HapticKind::Success : HapticKind::LightImpact, false);
  }
  ASSERT_EQ(haptics.Requests().size(), Haptics::kRecordedRequests);
  EXPECT_EQ(haptics.Requests().front().kind, HapticKind::Success) << "the three oldest are dropped";
}

TEST_F(HapticsTest, TheDebugLinesShowTheSwitchAndTheLatestRequests) {
  Haptics& haptics = InstallWithDevice();
  haptics.Play(HapticKind::LightImpact, false);
  for (int i = 0; i < 30; ++i) world_.Frame(1.0 / 60.0);
  haptics.Play(HapticKind::Success, true);
  haptics.SetEnabled(false);
  haptics.Play(HapticKind::Failure, false);
  // The argument limits the requests, not the lines: the switch line comes first, then the latest
  // two of the three, oldest first. Thirty frames of 1/60 s give the 0.50 s, and the light impact
  // made before them is cut.
  EXPECT_EQ(haptics.DebugLines(2), (std::vector<std::string>{"haptics off", "  0.50 s  success (vibration fallback)",
                                                             "  0.50 s  failure, not felt"}));
}

}  // namespace
}  // namespace platform
