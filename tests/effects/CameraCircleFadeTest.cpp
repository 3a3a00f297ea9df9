// The circle wipe over the level camera.

#include <gtest/gtest.h>

#include "effects/CameraCircleFade.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameTest.h"

namespace {

class CameraCircleFadeTest : public gametest::GameSceneTest {
 protected:
  // The scene, loaded and one frame in; members below are taken from it.
  platform::World& Loaded() {
    WriteScene("view",
               R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}, {"type": "CameraCircleFade"}],
      "children": [{"name": "Plane", "components": [{"type": "MeshRenderer", "mesh": "quad",
                                                     "materials": ["circle_fade"]}]}]}]})");
    world_.LoadSceneNow("view");
    world_.Frame(kFrame);
    return world_;
  }

  // The order of these two members matters: this initialiser loads the scene, and plane_ below
  // looks up an object in it. Swapped, the lookup would run before there is a scene.
  CameraCircleFade& fade_ = *Loaded().FindFirst<CameraCircleFade>();
  platform::MeshRenderer& plane_ = *world_.Find("Camera/Plane")->GetComponent<platform::MeshRenderer>();
};

// Dilation runs from -1, fully open, to 1, fully closed, in one second, so half a second lands on
// 0. The waits of 0.55 s go slightly past the end, so that rounding in the frame steps cannot
// leave the wipe unfinished.
TEST_F(CameraCircleFadeTest, TheViewStartsOpenClosesInASecondAndOpensInAnother) {
  EXPECT_FLOAT_EQ(fade_.Dilation(), -1.0f);

  fade_.doFadeOut = true;
  Seconds(0.5);
  EXPECT_TRUE(plane_.IsVisible());
  EXPECT_NEAR(fade_.Dilation(), 0.0f, 0.05f);
  Seconds(0.55);
  EXPECT_FALSE(fade_.doFadeOut);
  EXPECT_TRUE(fade_.trigger);
  EXPECT_GT(fade_.Dilation(), 0.9f) << "the closed view keeps its last step";
  EXPECT_TRUE(plane_.IsVisible()) << "and stays covered";

  fade_.doFadeIn = true;
  Seconds(0.5);
  EXPECT_NEAR(fade_.Dilation(), 0.0f, 0.05f);
  Seconds(0.55);
  EXPECT_FALSE(fade_.doFadeIn);
  EXPECT_FALSE(plane_.IsVisible()) << "an open view hides the plane";
}

// At half speed one real second is half a game second, which brings the wipe from -1 to 0. On real
// time it would be closed by now.
TEST_F(CameraCircleFadeTest, TheWipeFollowsTheGameClock) {
  world_.GetTime().SetTimeScale(0.5f);
  fade_.doFadeOut = true;
  Seconds(1.0);
  EXPECT_NEAR(fade_.Dilation(), 0.0f, 0.05f);
}

// Leaving a level the moment it appears asks for a close while the view still opens.
TEST_F(CameraCircleFadeTest, ACloseAskedForWhileTheViewOpensTurnsTheWipeRoundWhereItStands) {
  fade_.doFadeIn = true;
  Seconds(0.5);
  const float halfOpen = fade_.Dilation();
  // Set while doFadeIn is still on. The next frame must drop the opening and move the dilation up,
  // towards closed.
  fade_.doFadeOut = true;
  world_.Frame(kFrame);
  EXPECT_FALSE(fade_.doFadeIn);
  EXPECT_GT(fade_.Dilation(), halfOpen) << "closing from where it stood, not held still";
  // The wipe turned round near 0, so about half a second covers what is left. Had it started again
  // from fully open, it would still be closing here.
  Seconds(0.5);
  EXPECT_FALSE(fade_.doFadeOut);
  EXPECT_GT(fade_.Dilation(), 0.9f);
  EXPECT_TRUE(plane_.IsVisible());
}

}  // namespace
