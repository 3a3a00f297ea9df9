/*
 * Checks that the tracker takes its publisher key from the world's service settings when it is
 * added, and holds an empty key when none is set.
 */
#include "analytics/MyInstallTracker.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/sdk/ServiceSettings.h"
#include "support/GameTest.h"

namespace Tarnwick::Scripts::MyAnalytics {
namespace {

class MyInstallTrackerTest : public gametest::GameTest {};

TEST_F(MyInstallTrackerTest, HoldsThePublisherKeyFromTheSettingsOrNone) {
  // Added before the key is set but compared afterwards, so it also shows that a later setting
  // does not reach a tracker already made.
  const MyInstallTracker& without = world_.CreateObject("Without").AddComponent<MyInstallTracker>();
  platform::ServiceSettings::Of(world_).Set(MyInstallTracker::kPublisherKeySetting, "PUBLISHER0KEY0FOR0TESTS000000001");
  const MyInstallTracker& with = world_.CreateObject("With").AddComponent<MyInstallTracker>();

  EXPECT_EQ(without.publisherKey, "");
  EXPECT_EQ(with.publisherKey, "PUBLISHER0KEY0FOR0TESTS000000001");
}

}  // namespace
}  // namespace Tarnwick::Scripts::MyAnalytics
