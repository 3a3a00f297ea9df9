/*
 * Checks that the social service finishes initialising on a later frame, not inside the call, and
 * then reports only to a caller whose object still exists.
 */
#include "platform/sdk/SocialService.h"

#include <gtest/gtest.h>

#include "platform/core/Probe.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

class SocialServiceTest : public testing::Test {
 protected:
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  SocialService& social_ = SocialService::Of(world_);
};

TEST_F(SocialServiceTest, InitialisationFinishesOnTheNextFrameAndTellsALiveCaller) {
  auto& caller = world_.CreateObject("Caller").AddComponent<coretest::Probe>();
  auto& gone = world_.CreateObject("Gone").AddComponent<coretest::Probe>();
  int callerTold = 0;
  int goneTold = 0;
  social_.Initialise(Handle<Component>(&caller), [&] {
    ++callerTold;
    EXPECT_TRUE(social_.IsInitialised());
  });
  social_.Initialise(Handle<Component>(&gone), [&] { ++goneTold; });
  world_.Destroy(gone.GetGameObject());
  // Both calls have returned, yet neither has finished the work, so a caller can't rely on the
  // service straight after Initialise.
  EXPECT_FALSE(social_.IsInitialised());

  world_.Frame(1.0 / 60.0);
  // A second frame shows that the callback runs once and is not repeated.
  world_.Frame(1.0 / 60.0);
  EXPECT_EQ(callerTold, 1);
  EXPECT_EQ(goneTold, 0) << "its object was destroyed before initialisation finished";
  social_.ActivateApp();
  EXPECT_TRUE(log_.Captured("social: app activated"));
}

}  // namespace
}  // namespace platform
