// The "Level N" banner a level opens with.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"

namespace {

// Opens a level whose caption carries LevelIDOnStart and checks the number it shows and how long
// the banner lives. The component reads the level number from the store as the level opens, so a
// test stores it before calling Open.
class LevelIDOnStartTest : public gametest::GameSceneTest {
 protected:
  void Open() {
    WriteScene("level1", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Banner", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "CanvasGroup"},
                                           {"type": "LevelIDOnStart"}]}]}]}]})");
    world_.LoadSceneNow("level1");
    world_.Frame(kFrame);
  }
};

TEST_F(LevelIDOnStartTest, TheBannerShowsTheLevelForThreeSecondsFadesAndGoes) {
  world_.Store().SetInt(store_key::kLevelNumber, 17);
  Open();
  const auto& caption = *world_.Find("Canvas/Banner/Caption");
  EXPECT_EQ(caption.GetComponent<platform::Text>()->text, "Level 17");
  // The caption stays at full alpha for three seconds and fades over the fourth: 0.5 at 3.5
  // seconds, still present at 3.85 and gone at 4.15.
  Seconds(2.9);
  EXPECT_EQ(caption.GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);
  Seconds(0.6);
  // The last use of caption, which refers to an object that is destroyed along with its panel soon
  // after.
  EXPECT_NEAR(caption.GetComponent<platform::CanvasGroup>()->Alpha(), 0.5f, 0.05f);
  Seconds(0.35);
  EXPECT_NE(world_.Find("Canvas/Banner"), nullptr);
  Seconds(0.3);
  EXPECT_EQ(world_.Find("Canvas/Banner"), nullptr) << "its panel is removed as the fade ends";
}

TEST_F(LevelIDOnStartTest, AnEmptyStoreOrALevelNumberBelowOneReadsLevelOne) {
  Open();
  EXPECT_EQ(world_.Find("Canvas/Banner/Caption")->GetComponent<platform::Text>()->text, "Level 1");
  // Opening the level a second time builds a new banner, which reads the changed store.
  world_.Store().SetInt(store_key::kLevelNumber, 0);
  Open();
  EXPECT_EQ(world_.Find("Canvas/Banner/Caption")->GetComponent<platform::Text>()->text, "Level 1");
}

}  // namespace
