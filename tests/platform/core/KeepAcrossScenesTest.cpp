// An object that asks, from its scene file, to outlive its scene.

#include "platform/core/KeepAcrossScenes.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/GameTest.h"

namespace {

class KeepAcrossScenesTest : public gametest::GameSceneTest {};

TEST_F(KeepAcrossScenesTest, ItsWholeTreeOutlivesTheSceneItCameWithAndTheRestGoes) {
  // The component sits on the child Ads, not on the root Services, so finding /Services/Ads later
  // shows that the parent was kept along with it.
  WriteScene("first", R"({"objects": [
    {"name": "Services", "children": [{"name": "Ads", "components": [{"type": "KeepAcrossScenes"}]}]},
    {"name": "Menu"}]})");
  WriteScene("second", R"({"objects": [{"name": "Level"}]})");
  world_.LoadSceneNow("first");
  world_.Frame(kFrame);
  world_.LoadSceneNow("second");
  // The checks wait for a full frame after the second load, so they read the settled world.
  world_.Frame(kFrame);
  EXPECT_NE(world_.Find("/Services/Ads"), nullptr);
  EXPECT_EQ(world_.Find("Menu"), nullptr);
  EXPECT_NE(world_.Find("Level"), nullptr);
}

}  // namespace
