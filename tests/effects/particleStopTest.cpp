// A character's effect goes when the character dies.

#include <string>

#include <gtest/gtest.h>

#include "effects/particleStop.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

class particleStopTest : public gametest::GameSceneTest {
 protected:
  // Both objects are initialised before this body runs, although they are declared below it. The
  // smoke is told which animator to watch.
  particleStopTest() {
    character_.AddComponent<platform::Animator>().SetController("character");
    smoke_.AddComponent<particleStop>().anim = *character_.GetComponent<platform::Animator>();
  }
  platform::GameObject& character_ = world_.CreateObject("Smoker");
  platform::GameObject& smoke_ = world_.CreateObject("Smoke", &character_.GetTransform());
};

TEST_F(particleStopTest, TheSmokeLastsWhileTheSmokerLivesAndGoesWhenHeDies) {
  // A handle turns false once its object is destroyed, whereas the reference smoke_ could not be
  // tested for that.
  const platform::Handle<platform::GameObject> smoke = smoke_;
  Frames(30);
  EXPECT_TRUE(smoke);
  character_.GetComponent<platform::Animator>()->SetTrigger(std::string(animation::kDie));
  // The trigger needs a few frames to move the animator on and for the smoke to go.
  Frames(3);
  EXPECT_FALSE(smoke);
  EXPECT_NE(world_.Find("Smoker"), nullptr);
}

}  // namespace
