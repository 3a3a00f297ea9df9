// State machines: states, triggers, playback mode, switching on, speed, bones
// and events.

#include "platform/anim/Animator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnimationTestWorld.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/LoadError.h"

namespace platform {
namespace {

using animtest::EventLog;

// Drives an Animator through a small state machine written to disk by the fixture, then checks the
// controller parser's faults on their own. Tests set triggers, run frames of 1/64 s and read back
// the state name, the position in the clip, the object's pose and the logged events. Since "stand"
// moves x from 0 to 1 in one second, x equals the clip time while that state plays. The clip and
// controller files have to be written before SetController() names them.
class AnimatorTest : public animtest::AnimationTestWorld {
 protected:
  AnimatorTest() {
    // "stand" moves the object's x with the clip time, so the pose shows where the clip is.
    WriteAsset("clips/stand.json", R"({"length": 1,
        "tracks": [{"path": "", "position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}],
        "events": [{"time": 0.5, "call": "Beat"}]})");
    WriteAsset("clips/look.json", R"({"length": 0.25})");
    WriteAsset("clips/die.json", R"({"tracks": [
        {"path": "Body/Head", "rotation": [[0, [0, 0, 0]], [0.5, [0, 0, 90]]]},
        {"path": "Missing/Arm", "scale": [[0, [2, 2, 2]]]}]})");
    WriteAsset("clips/win.json", R"({"length": 1})");
    WriteAsset("controllers/character.json", R"({"defaultState": "Stand",
        "states": [{"name": "Look", "clip": "look"},
                   {"name": "Stand", "clip": "stand", "loop": true},
                   {"name": "Die", "clip": "die"},
                   {"name": "Win", "clip": "win", "loop": true, "speed": 2}],
        "transitions": [{"from": "Stand", "trigger": "Look", "to": "Look"},
                        {"from": "Look", "atEnd": true, "to": "Stand"},
                        {"from": "Stand", "trigger": "Win", "to": "Win"},
                        {"from": "*", "trigger": "Die", "to": "Die"}]})");
    // Builds Body/Head under the character, the path the "die" clip uses. Its other track,
    // Missing/Arm, has no object on purpose.
    Make("Head", &Make("Body", &character_));
    events_ = &character_.AddComponent<EventLog>();
    animator_ = &character_.AddComponent<Animator>();
    animator_->SetController("character");
  }

  float PoseX() const { return character_.GetTransform().LocalPosition().x; }

  GameObject& character_ = Make("Character");
  EventLog* events_ = nullptr;
  Animator* animator_ = nullptr;
};

// The state is already "Stand" before any frame has run, though the file lists "Look" first:
// defaultState decides. Sixteen frames of 1/64 s then make 0.25.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaysItsClip) {
  EXPECT_EQ(animator_->CurrentStateName(), "Stand");
  Frames(16);
  EXPECT_FLOAT_EQ(PoseX(), 0.25f);
  EXPECT_FLOAT_EQ(animator_->StatePosition(), 0.25f);
}

TEST_F(AnimatorTest, TriggersMoveFromTheirStateAndAreTakenOnce) {
  animator_->SetTrigger("Win");
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Win"));
  EXPECT_FALSE(animator_->IsTriggerSet("Win"));
}

// The position is in seconds and counts the frame that takes the trigger: 8 + 8 frames are 16/64 =
// 0.25. Had the second "Die" restarted the state, it would read 0.125. The "*" transition does not
// lead from Die to itself, so that second trigger stays set.
TEST_F(AnimatorTest, DieIsReachedFromAnyStateAndNotRestartedBySettingItAgain) {
  animator_->SetTrigger("Win");
  Frames(1);
  animator_->SetTrigger("Die");
  Frames(8);
  EXPECT_EQ(animator_->CurrentStateName(), "Die");
  animator_->SetTrigger("Die");
  Frames(8);
  EXPECT_TRUE(animator_->IsInState("Die"));
  EXPECT_FLOAT_EQ(animator_->StatePosition(), 0.25f);
  EXPECT_TRUE(animator_->IsTriggerSet("Die")) << "no transition took it";
}

// "Look" lasts 0.25 s, or 16 frames, and its only way out is atEnd to "Stand". The 20 further
// frames therefore cover its end, the return to "Stand" and the transition to "Win" by the trigger
// that was still waiting.
TEST_F(AnimatorTest, ATriggerNoTransitionUsesWaitsUntilOneDoesOrItIsReset) {
  animator_->SetTrigger("Look");
  Frames(1);
  ASSERT_EQ(animator_->CurrentStateName(), "Look");
  animator_->SetTrigger("Win");
  Frames(1);
  EXPECT_EQ(animator_->CurrentStateName(), "Look") << "Look has no way to Win";
  Frames(20);  // Look ends, back to Stand, which takes the waiting Win
  EXPECT_EQ(animator_->CurrentStateName(), "Win");

  animator_->SetTrigger("Look");
  animator_->ResetTrigger("Look");
  EXPECT_FALSE(animator_->IsTriggerSet("Look"));
}

// Playback mode holds the clip at 8/64 = 0.125 s. Triggers set meanwhile are kept but not acted
// on, so "Die" is taken in the first frame after StopPlayback().
TEST_F(AnimatorTest, PlaybackModeFreezesPoseAndStateUntilStopped) {
  Frames(8);
  animator_->StartPlayback();
  animator_->SetTrigger("Die");
  Frames(20);
  EXPECT_TRUE(animator_->InPlayback());
  EXPECT_FLOAT_EQ(PoseX(), 0.125f);
  EXPECT_EQ(animator_->CurrentStateName(), "Stand");
  EXPECT_TRUE(events_->calls.empty()) << "the event at 0.5 s was never reached";

  animator_->StopPlayback();
  Frames(1);
  EXPECT_EQ(animator_->CurrentStateName(), "Die");
}

// A trigger and playback mode are set while the animator is off, to show that switching on
// discards both along with the old state. The reset happens inside SetEnabled(true): the checks
// right after it run before the next frame. That frame then moves x to 1/64, so playing really
// begins again from the start.
TEST_F(AnimatorTest, SwitchingOnStartsAfreshAndSwitchedOffItStandsStill) {
  animator_->SetTrigger("Die");
  Frames(4);
  animator_->SetEnabled(false);
  const float held = animator_->StatePosition();
  animator_->SetTrigger("Win");
  animator_->StartPlayback();
  Frames(4);
  EXPECT_FLOAT_EQ(animator_->StatePosition(), held);

  animator_->SetEnabled(true);
  EXPECT_EQ(animator_->CurrentStateName(), "Stand");
  EXPECT_FLOAT_EQ(animator_->StatePosition(), 0.0f);
  EXPECT_FALSE(animator_->IsTriggerSet("Win"));
  EXPECT_FALSE(animator_->InPlayback());
  Frames(1);
  EXPECT_FLOAT_EQ(PoseX(), 1.0f / 64.0f);
}

// "Win" has speed 2, so 8 frames advance the clip by 2 * 8/64 = 0.25 s.
TEST_F(AnimatorTest, AStatesSpeedScalesItsClip) {
  animator_->SetTrigger("Win");
  Frames(8);
  EXPECT_FLOAT_EQ(animator_->StatePosition(), 0.25f);
}

// The "die" clip takes its length, 0.5 s, from its last key. After 16 frames it is halfway, at 45
// of 90 degrees; after 56 it is past the end and keeps the last key. The track whose bone is
// absent is logged and does not keep the head from moving.
TEST_F(AnimatorTest, ClipsMoveBonesByPathAndHoldTheLastPose) {
  animator_->SetTrigger("Die");
  Frames(16);
  const Transform& head = *character_.GetTransform().Find("Body/Head");
  EXPECT_NEAR(head.LocalEulerAngles().z, 45.0f, 1e-3f);
  Frames(40);
  EXPECT_NEAR(head.LocalEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_TRUE(log_.Captured("'Character': the clip's bone 'Missing/Arm' is not under this object"));
}

// Three seconds are three passes of the looping one-second clip, and each pass crosses the event
// at 0.5 s once.
TEST_F(AnimatorTest, ClipEventsCallTheObjectsComponentsOncePerLoop) {
  Frames(64 * 3);
  EXPECT_EQ(events_->calls, (std::vector<std::string>{"Beat", "Beat", "Beat"}));
}

// The failed load also takes away the working state machine set by the fixture: no state is left,
// hence the empty name.
TEST_F(AnimatorTest, AControllerThatCannotLoadIsLoggedAndPlaysNothing) {
  animator_->SetController("nowhere");
  Frames(1);
  EXPECT_EQ(animator_->CurrentStateName(), "");
  EXPECT_TRUE(log_.Captured("'Character': Animator has no state machine: controllers/nowhere.json: no such file"));
}

using animtest::FileFault;

class AnimationControllerFaultTest : public testing::TestWithParam<FileFault> {};

TEST_P(AnimationControllerFaultTest, NamesTheFilePointerAndExpectation) {
  // Stands in for the clip library, so these tests need no files. Only "idle" resolves; other
  // names throw the LoadError that the parser has to turn into a fault of the controller file,
  // pointing at the state's clip.
  const auto clips = [](std::string_view name) -> std::shared_ptr<const AnimationClip> {
    if (name != "idle")
      throw LoadError("clips/" + std::string(name) + ".json", "", "no such file in the asset folders");
    return std::make_shared<const AnimationClip>(
        AnimationClip::Parse(nlohmann::json::parse(R"({"length": 1})"), "idle"));
  };
  animtest::ExpectFault(
      [&](const char* text) {
        (void)AnimationController::Parse(nlohmann::json::parse(text), "controllers/test.json", clips);
      },
      "controllers/test.json", GetParam());
}

// A transition needs a trigger or atEnd. "*" may be combined with a trigger but not with atEnd,
// which has to say whose end it waits for. In the case with an unknown clip, the problem text
// carries the clip's own error after the controller's.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimationControllerFaultTest,
    testing::Values(FileFault{R"({"states": []})", "/states", "at least one state"},
                    FileFault{R"({"states": [{"name": "Idle", "clip": "walk"}]})", "/states/0/clip",
                              "clip 'walk' cannot be used: clips/walk.json: no such file"},
                    FileFault{R"({"states": [{"name": "Idle", "clip": "idle", "speed": "fast"}]})", "/states/0/speed",
                              "expected a number"},
                    FileFault{R"({"states": [{"name": "Idle", "clip": "idle"}, {"name": "Idle", "clip": "idle"}]})",
                              "/states/1/name", "a second state named 'Idle'"},
                    FileFault{R"({"defaultState": "Run", "states": [{"name": "Idle", "clip": "idle"}]})",
                              "/defaultState", "expected the name of a state, got \"Run\""},
                    FileFault{R"({"states": [{"name": "Idle", "clip": "idle"}],
                          "transitions": [{"from": "*", "to": "Die", "trigger": "Die"}]})",
                              "/transitions/0/to", "expected the name of a state"},
                    FileFault{R"({"states": [{"name": "Idle", "clip": "idle"}],
                          "transitions": [{"from": "Idle", "to": "Idle"}]})",
                              "/transitions/0", "either a \"trigger\" name or \"atEnd\": true"},
                    FileFault{R"({"states": [{"name": "Idle", "clip": "idle"}],
                          "transitions": [{"from": "*", "to": "Idle", "atEnd": true}]})",
                              "/transitions/0/from", "needs the state it leaves"}));

}  // namespace
}  // namespace platform
