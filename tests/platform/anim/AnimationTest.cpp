// The legacy one-clip animation, and clip events: once per pass over them.

#include "platform/anim/Animation.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestWorld.h"

namespace platform {
namespace {

using animtest::EventLog;
using Calls = std::vector<std::string>;

class AnimationTest : public animtest::AnimationTestWorld {
 protected:
  AnimationTest() {
    // A quarter-second clip: its object's x follows the clip time; events at
    // the start, the middle and the end.
    WriteAsset("clips/pulse.json", R"({"length": 0.25,
        "tracks": [{"path": "", "position": [[0, [0, 0, 0]], [0.25, [0.25, 0, 0]]]}],
        "events": [{"time": 0, "call": "Mark", "argument": "start"},
                   {"time": 0.125, "call": "Mark", "argument": "middle"},
                   {"time": 0.25, "call": "Beat"}]})");
    events_ = &object_.AddComponent<EventLog>();
  }

  // Made switched off, so the test chooses the clip and the loop first.
  Animation& AddAnimation(bool loop) {
    Animation& animation = object_.AddComponent<Animation>();
    animation.SetEnabled(false);
    animation.clip = "pulse";
    animation.loop = loop;
    return animation;
  }

  float PoseX() const { return object_.GetTransform().LocalPosition().x; }

  GameObject& object_ = Make("Camera");
  EventLog* events_ = nullptr;
};

TEST_F(AnimationTest, PlaysFromTheStartWhenSwitchedOnAndStopsWhenSwitchedOff) {
  Animation& animation = AddAnimation(false);
  Frames(4);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_FLOAT_EQ(PoseX(), 0.0f);

  animation.SetEnabled(true);
  EXPECT_TRUE(animation.IsPlaying());
  Frames(4);
  EXPECT_FLOAT_EQ(PoseX(), 4.0f / 64.0f);

  animation.SetEnabled(false);
  EXPECT_FALSE(animation.IsPlaying());
  Frames(4);
  EXPECT_FLOAT_EQ(PoseX(), 4.0f / 64.0f) << "the pose stays where it stopped";

  animation.SetEnabled(true);
  Frames(1);
  EXPECT_FLOAT_EQ(PoseX(), 1.0f / 64.0f) << "switched on again: from the start";
}

TEST_F(AnimationTest, PlayAndStopFromCode) {
  Animation& animation = AddAnimation(false);
  animation.SetEnabled(true);
  Frames(8);
  animation.Stop();
  Frames(4);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_FLOAT_EQ(PoseX(), 0.125f);
  animation.Play();
  Frames(2);
  EXPECT_TRUE(animation.IsPlaying());
  EXPECT_FLOAT_EQ(PoseX(), 2.0f / 64.0f);
}

TEST_F(AnimationTest, AClipPlayedOnceFiresItsEventsOnceAndHoldsItsLastPose) {
  Animation& animation = AddAnimation(false);
  animation.SetEnabled(true);
  Frames(40);
  EXPECT_EQ(events_->calls, (Calls{"Mark:start", "Mark:middle", "Beat"}));
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_FLOAT_EQ(PoseX(), 0.25f);
}

TEST_F(AnimationTest, ALoopingClipFiresEachEventOncePerPass) {
  AddAnimation(true).SetEnabled(true);
  Frames(32);  // exactly two passes: the third pass's start is not reached yet
  EXPECT_EQ(events_->calls, (Calls{"Mark:start", "Mark:middle", "Beat", "Mark:start", "Mark:middle", "Beat"}));
  Frames(1);
  EXPECT_EQ(events_->calls.back(), "Mark:start");
}

TEST_F(AnimationTest, ALongFrameFiresEveryPassedEventInTimeOrder) {
  Animation& looping = AddAnimation(true);
  looping.SetEnabled(true);
  Frames(1, 0.3125);  // a pass and a quarter
  EXPECT_EQ(events_->calls, (Calls{"Mark:start", "Mark:middle", "Beat", "Mark:start"}));
  events_->calls.clear();
  Frames(1, 0.3125);  // from 0.0625 of the second pass to 0.125 of the third
  EXPECT_EQ(events_->calls, (Calls{"Mark:middle", "Beat", "Mark:start"}));
  events_->calls.clear();

  looping.SetEnabled(false);
  looping.loop = false;
  looping.SetEnabled(true);
  Frames(1, 0.3125);
  EXPECT_EQ(events_->calls, (Calls{"Mark:start", "Mark:middle", "Beat"})) << "played once: its end stops it";
}

// Does something to the animation beside it when a clip marks: what the
// camera intro's skip does (switches it off), or a replay.
class Interrupter : public Component {
 public:
  static void Describe(TypeBuilder<Interrupter>& type) {
    type.Name("Interrupter").Operation("Mark", &Interrupter::Interrupt);
  }
  void Interrupt(std::string) {
    if (std::exchange(armed, false)) action(*GetComponent<Animation>());
  }

  std::function<void(Animation&)> action;
  bool armed = true;
};

TEST_F(AnimationTest, AnEventThatSwitchesTheAnimationOffOrReplaysItEndsTheRestOfItsPass) {
  const std::vector<std::function<void(Animation&)>> interruptions = {
      [](Animation& animation) { animation.SetEnabled(false); },
      [](Animation& animation) { animation.Play(); },
  };
  for (const auto& interruption : interruptions) {
    Animation& animation = AddAnimation(false);
    object_.AddComponent<Interrupter>().action = interruption;
    animation.SetEnabled(true);
    Frames(1, 0.2);  // past the start and the middle
    EXPECT_EQ(events_->calls, (Calls{"Mark:start"})) << "the component before the interrupter still heard the first";
    events_->calls.clear();
    world_.Destroy(animation);
    world_.Destroy(*object_.GetComponent<Interrupter>());
    Frames(1);
  }
}

TEST_F(AnimationTest, AClipThatCannotLoadIsLogged) {
  Animation& animation = AddAnimation(false);
  animation.clip = "nowhere";
  animation.SetEnabled(true);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_TRUE(log_.Captured("'Camera': Animation cannot play: clips/nowhere.json: no such file"));
}

}  // namespace
}  // namespace platform
