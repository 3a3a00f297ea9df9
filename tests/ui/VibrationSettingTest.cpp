// The stored vibration switch, the haptics toggle and the menu colours.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"
#include "ui/MainMenu.h"
#include "ui/VibroPref.h"
#include "ui/VibzUI.h"

namespace {

// Checks how the stored vibration value, the shared VibzUI::vibro flag, the haptics engine and the
// on and off images follow each other. The first fixture builds a small scene and calls the
// components directly, while the second loads the start scene and taps its toggle. VibroPref
// writes its presses to the store; VibzUI switches the engine and leaves the store alone. Stored
// values have to be set before the scene is loaded.
class VibrationSettingTest : public gametest::GameSceneTest {
 protected:
  // Writes the scene, loads it and runs one frame, so the components have started before a test
  // looks at them. The three images share one canvas, and the settings components refer to them by
  // path.
  void Open() {
    WriteScene("first", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "On", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Off", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"name": "Settings", "components": [
        {"type": "VibroPref", "on": {"ref": "Canvas/On", "component": "Image"},
                              "off": {"ref": "Canvas/Off", "component": "Image"}},
        {"type": "VibzUI"},
        {"type": "MainMenu", "menuColor1": "#ff8000", "menuColor2": "#0080ff",
         "images1": [{"ref": "Canvas/Play", "component": "Image"}], "images2": []}]}]})");
    world_.LoadSceneNow("first");
    world_.Frame(kFrame);
  }
  // Reads the image component's own flag, so the object must be findable even while its image is
  // off; a wrong path would dereference null.
  [[nodiscard]] bool Enabled(const char* path) const {
    return world_.Find(path)->GetComponent<platform::Image>()->Enabled();
  }
  // The one image serves both as the icon handed to the SetVibro calls and as the image the menu
  // paints.
  [[nodiscard]] platform::Handle<platform::GameObject> Icon() const { return world_.Find("Canvas/Play"); }
};

TEST_F(VibrationSettingTest, AnEmptyStoreMeansVibrationOn) {
  Open();
  EXPECT_TRUE(VibzUI::vibro);
  EXPECT_TRUE(Enabled("Canvas/On"));
  EXPECT_FALSE(Enabled("Canvas/Off"));
}

TEST_F(VibrationSettingTest, TheStoredSwitchIsReadAndEachToggleIsStored) {
  world_.Store().SetInt(store_key::kVibration, 0);
  Open();
  EXPECT_FALSE(VibzUI::vibro);
  EXPECT_TRUE(Enabled("Canvas/Off"));
  // The flag and the engine are separate states: loading a stored 0 clears only the flag.
  EXPECT_TRUE(platform::Haptics::Of(world_).Enabled()) << "the stored switch leaves the haptics engine on";

  // The call flips the current value, so the stored 0 becomes 1 and the images swap.
  world_.FindFirst<VibroPref>()->SetVibro(Icon());
  EXPECT_TRUE(VibzUI::vibro);
  EXPECT_EQ(world_.Store().GetInt(store_key::kVibration, -1), 1);
  EXPECT_TRUE(Enabled("Canvas/On"));
  EXPECT_FALSE(Enabled("Canvas/Off"));
}

TEST_F(VibrationSettingTest, TheHapticsToggleSwitchesTheEngineAndDimsItsIconWithoutStoring) {
  Open();
  VibzUI& toggle = *world_.FindFirst<VibzUI>();
  // With an empty store the flag starts true, so this first call turns vibration off and halves
  // the icon's alpha; the second brings back 1.0.
  toggle.SetVibro(Icon());
  EXPECT_FALSE(VibzUI::vibro);
  EXPECT_FALSE(platform::Haptics::Of(world_).Enabled());
  EXPECT_FLOAT_EQ(Icon()->GetComponent<platform::Image>()->GetColor().a, 0.5f);
  toggle.SetVibro(Icon());
  EXPECT_TRUE(VibzUI::vibro);
  EXPECT_TRUE(platform::Haptics::Of(world_).Enabled());
  EXPECT_FLOAT_EQ(Icon()->GetComponent<platform::Image>()->GetColor().a, 1.0f);
  // Checked after both calls, so neither of them may have created the key.
  EXPECT_FALSE(world_.Store().HasKey(store_key::kVibration));
}

TEST_F(VibrationSettingTest, TheMenuPaintsItsImagesAndSharesItsColours) {
  // Has to come before Open(), because loading the menu overwrites this static colour.
  EXPECT_EQ(MainMenu::color1, (platform::Color{0.0f, 0.0f, 0.0f, 0.0f})) << "until a menu is made";
  Open();
  // The scene's #ff8000 split into channels: ff is 255/255 = 1, 80 is 128/255, about 0.5, and 00
  // is 0. Six digits carry no alpha, so it is expected to be 1.
  const platform::Color orange{1.0f, 128.0f / 255.0f, 0.0f, 1.0f};
  EXPECT_EQ(MainMenu::color1, orange);
  EXPECT_EQ(Icon()->GetComponent<platform::Image>()->GetColor(), orange);
}

// The shipped start screen's switch, pressed as a player presses it.
class StartScreenSwitchTest : public gametest::FingerTest {
 protected:
  // Both images stay in the scene and only their enabled flags change, so a path lookup alone
  // could not tell which one is showing.
  [[nodiscard]] bool Shown(const char* image) const {
    return world_.Find(std::string("Start canvas/Start screen/Vibration toggle/") + image)
        ->GetComponent<platform::Image>()
        ->Enabled();
  }
};

TEST_F(StartScreenSwitchTest, EachPressStoresTheSwitchAndShowsItsImage) {
  world_.LoadSceneNow("start");
  Seconds(1.2);
  EXPECT_TRUE(Shown("Switch on"));

  Tap("Start canvas/Start screen/Vibration toggle");
  // The store began empty, which counts as on, so the first press must write 0; -1 would mean
  // nothing was written.
  EXPECT_EQ(world_.Store().GetInt(store_key::kVibration, -1), 0);
  EXPECT_FALSE(VibzUI::vibro);
  EXPECT_TRUE(Shown("Switch off"));
  EXPECT_FALSE(Shown("Switch on"));

  Tap("Start canvas/Start screen/Vibration toggle");
  EXPECT_EQ(world_.Store().GetInt(store_key::kVibration, -1), 1);
  EXPECT_TRUE(VibzUI::vibro);
  EXPECT_TRUE(Shown("Switch on"));
  EXPECT_FALSE(Shown("Switch off"));
}

}  // namespace
