// The pointer relay on an interface image, its switch on the bus, and the
// hint that listens to it.

#include "events/GameInput.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "events/EventCatalogue.h"
#include "events/GlobalEvents.h"
#include "events/Hint.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameTest.h"

namespace Tarnwick::Scripts::Utils {
namespace {

// Drives the pointer relay through whole frames: the scene holds a 400 by 400 image with a
// GameInput and a separate Hint, and each test scripts a finger and looks at which pointer events
// were raised. Handlers joined in the constructor append a word to heard_, so both the order and
// the number of calls can be compared. A finger step is queued with Then and plays out in the
// Frames(1) that follows it.
class GameInputTest : public gametest::FingerTest {
 protected:
  GameInputTest() {
    WriteScene("menu", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Touch area", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
                                              {"type": "Image"}, {"type": "GameInput"}]}]},
      {"name": "Hint", "components": [{"type": "Hint"}]}]})");
    world_.LoadSceneNow("menu");
    Frames(1);
    // The empty owner means no component stands behind these handlers; they are run all the same,
    // as the filled heard_ shows.
    GameInput::OnPointerDown.Add({}, "Count", [this] { heard_.emplace_back("down"); });
    GameInput::OnPointerMove.Add({}, "Count", [this] { heard_.emplace_back("move"); });
    GameInput::OnPointerUp.Add({}, "Count", [this] { heard_.emplace_back("up"); });
  }

  [[nodiscard]] platform::Image& Area() { return *world_.Find("Canvas/Touch area")->GetComponent<platform::Image>(); }
  [[nodiscard]] Hint& TheHint() { return *world_.Find("Hint")->GetComponent<Hint>(); }

  // A press in the middle of the area, a drag of 30 pixels and a release outside it.
  void PressDragAndReleaseOutside() {
    const glm::vec2 middle = Area().GetGameObject().GetComponent<platform::RectTransform>()->ScreenCenter();
    // The centre is captured by copy, because the lambda runs in a later frame than the one that
    // measured it.
    finger_.Then([middle](platform::Input& input) { input.Press(middle); });
    Frames(1);
    finger_.Then([middle](platform::Input& input) { input.Move(middle + glm::vec2(30, 0)); });
    Frames(1);
    // (5, 5) is off the image, the spot where the first test also starts a press that goes
    // unheard. The relay still reports this lift because the press it belongs to began on the
    // image.
    finger_.Then([](platform::Input& input) { input.Lift({5, 5}); });
    Frames(1);
  }

  std::vector<std::string> heard_;
};

TEST_F(GameInputTest, APressOnTheImageIsRelayedDownMoveAndUpEvenWhenReleasedElsewhere) {
  PressDragAndReleaseOutside();
  EXPECT_EQ(heard_, (std::vector<std::string>{"down", "move", "up"}));

  heard_.clear();
  finger_.Then([](platform::Input& input) { input.Press({5, 5}); });
  Frames(1);
  finger_.Then([](platform::Input& input) { input.Lift({5, 5}); });
  Frames(1);
  EXPECT_TRUE(heard_.empty()) << "a press beside the image is not the relay's";
}

TEST_F(GameInputTest, TheBusSwitchesWhetherTheImageCatchesThePointer) {
  // The call reaches the relay at once, so the flag can be read on the next line without running a
  // frame.
  Events::GlobalEvents<::OnGameInputEnable>::Call({false});
  EXPECT_FALSE(Area().catchesPointer);
  PressDragAndReleaseOutside();
  EXPECT_TRUE(heard_.empty()) << "nothing is relayed while switched off";

  Events::GlobalEvents<::OnGameInputEnable>::Call({true});
  EXPECT_TRUE(Area().catchesPointer);

  // A relay switched off leaves the bus, so it joins once however often it is enabled.
  platform::Image& area = Area();
  area.GetGameObject().SetActive(false);
  area.GetGameObject().SetActive(true);
  area.GetGameObject().SetActive(false);
  Events::GlobalEvents<::OnGameInputEnable>::Call({false});
  // The flag was last set to true over the bus, so finding it still true proves that the false
  // just raised never arrived.
  EXPECT_TRUE(area.catchesPointer) << "a disabled relay is not switched";
  EXPECT_FALSE(Events::GlobalEvents<::OnGameInputEnable>::EventSystemInstance().HasHandlers());
  area.GetGameObject().SetActive(true);
  Events::GlobalEvents<::OnGameInputEnable>::Call({false});
  EXPECT_FALSE(area.catchesPointer);
}

TEST_F(GameInputTest, TheHintListensToReleasesOnlyWhileEnabled) {
  const platform::Handle<platform::Component> hint(&TheHint());
  EXPECT_TRUE(GameInput::OnPointerUp.Contains(hint, "OnPointerUp"));
  // The count includes the fixture's own "Count" handler, so the later checks compare with this
  // number instead of a fixed one.
  const std::size_t listeners = GameInput::OnPointerUp.Count();
  PressDragAndReleaseOutside();
  EXPECT_EQ(heard_.back(), "up");

  TheHint().SetEnabled(false);
  // Leaving takes effect inside SetEnabled; no frame runs between the two lines.
  EXPECT_FALSE(GameInput::OnPointerUp.Contains(hint, "OnPointerUp"));
  EXPECT_EQ(GameInput::OnPointerUp.Count(), listeners - 1);
  TheHint().SetEnabled(true);
  EXPECT_EQ(GameInput::OnPointerUp.Count(), listeners) << "enabled again, it joins once";
}

}  // namespace
}  // namespace Tarnwick::Scripts::Utils
