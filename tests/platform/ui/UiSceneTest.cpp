// Interface trees written in scene files.

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/LoadError.h"
#include "platform/engine/EngineTypes.h"
#include "platform/scene_io/SceneLoader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

// Adds scene loading from a temporary folder to the UiTest fixture, so a test writes JSON, loads
// it by name and then taps or clicks as usual.
class UiSceneTest : public uitest::UiTest {
 protected:
  UiSceneTest() {
    // The types have to be known before a scene is loaded, since the JSON names its components by
    // type.
    EngineTypes::RegisterAll(world_.Types());
    world_.SetSceneSource(&loader_);
  }

  void WriteScene(const std::string& name, const std::string& text) {
    // Scenes live in the folder's "scenes" directory, and the same bare name is what LoadSceneNow
    // is given. Writing a name again replaces the scene.
    folder_.Write("scenes/" + name + ".json", text);
  }

  // Declared before the loader, which takes this folder's path while it is being built.
  testsupport::TemporaryDirectory folder_;
  SceneLoader loader_{AssetPaths({folder_.Path()})};
};

TEST_F(UiSceneTest, ACanvasLoadsWithItsElementsAndItsButtonsWork) {
  // The Counter under test sits on "Game", a separate object from the one the fixture made, and
  // the bindings reach it by reference from inside the canvas.
  WriteScene("menu", R"({"objects": [
    {"name": "Game", "components": [{"type": "Counter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [
      {"name": "Bonus", "position": [0, 300, 0],
       "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [-100, 80]},
                      {"type": "CanvasGroup", "alpha": 0.5, "interactable": true},
                      {"type": "Image", "sprite": "box", "color": "#ff000080", "fillMethod": "radial",
                       "fillOrigin": "top", "fillAmount": 3}]},
      {"name": "Play", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 120]},
        {"type": "Button", "onClick": [{"target": {"ref": "Game"}, "component": "Counter", "operation": "Ping"},
                                       {"target": {"ref": "Game"}, "component": "Counter", "operation": "Hear",
                                        "argument": "go"}]}],
       "children": [{"name": "Label", "components": [
         {"type": "RectTransform"},
         {"type": "Text", "text": "PLAY", "fontSize": 64, "alignment": "lower-right"}]}]}
    ]}
  ]})");
  world_.LoadSceneNow("menu");

  EXPECT_EQ(world_.Find("Canvas")->GetComponent<Canvas>()->sortingOrder, 3);
  const GameObject& bonus = *world_.Find("Canvas/Bonus");
  const Image& image = *bonus.GetComponent<Image>();
  EXPECT_EQ(image.sprite, "box");
  EXPECT_EQ(image.fillMethod, FillMethod::Radial);
  EXPECT_EQ(image.fillOrigin, FillOrigin::Top);
  // The scene asks for 3, which is clamped to 1 on loading just as it is through the setter.
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
  // The colour's last two digits, 80, are 128 of 255, or about 0.502, and the group halves that to
  // 0.251. The tolerance covers the difference from a round quarter.
  EXPECT_NEAR(image.EffectiveAlpha(), 0.25f, 0.01f);
  const auto corners = bonus.GetComponent<RectTransform>()->ScreenCorners();
  // The anchors span the full width, so the width is 1080 - 100 = 980, from 50 to 1030. The
  // object's own position raises the centre by 300 to 1260, and the height of 80 reaches 40 either
  // way.
  EXPECT_EQ(corners[0], glm::vec2(50, 1220));
  EXPECT_EQ(corners[2], glm::vec2(1030, 1300));
  const Text& label = *world_.Find("Canvas/Play/Label")->GetComponent<Text>();
  EXPECT_EQ(label.text, "PLAY");
  EXPECT_EQ(label.alignment, TextAlignment::LowerRight);

  // The label lets the press through to its button.
  Tap(kCentre);
  // Both bindings have to run from the single tap, so the count and the word are checked together.
  const auto& game = *world_.Find("Game")->GetComponent<uitest::Counter>();
  EXPECT_EQ(game.pings, 1);
  EXPECT_EQ(game.heard, std::vector<std::string>{"go"});
}

TEST_F(UiSceneTest, AButtonCanHandAnObjectToTheOperationAndACopyHandsItsOwn) {
  // The button passes itself as the argument while its target lies outside the canvas, so copying
  // it must change the first reference and keep the second.
  WriteScene("menu", R"({"objects": [
    {"name": "Game", "components": [{"type": "Counter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Vibration", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "Button", "onClick": [{"target": {"ref": "Game"}, "component": "Counter", "operation": "HearObject",
                                        "argument": {"ref": "Canvas/Vibration"}}]}]}
    ]}
  ]})");
  world_.LoadSceneNow("menu");
  GameObject& original = *world_.Find("Canvas/Vibration");
  // Click calls the bindings directly, with no finger or frame involved.
  original.GetComponent<Button>()->Click();

  GameObject& copy = world_.Instantiate(original, &world_.Find("Canvas")->GetTransform());
  // The new name has to be set before the click, because the Counter records the path when it is
  // called. Without it both entries would read alike.
  copy.SetName("Copy");
  copy.GetComponent<Button>()->Click();

  const auto& game = *world_.Find("Game")->GetComponent<uitest::Counter>();
  EXPECT_EQ(game.heard, (std::vector<std::string>{"Canvas/Vibration", "Canvas/Copy"}));
}

// Bindings that read well but could never be carried out fail the load too, so check-assets finds a button bound to
// the wrong object before a player presses it to no effect.
TEST_F(UiSceneTest, AMalformedOrUncallableBindingFailsTheLoadSayingWhere) {
  // The pointer is relative to the faulty binding. It is empty when a key is absent, such as a
  // missing operation or argument, because there is nothing deeper to point at. The last text only
  // has to occur somewhere in the problem.
  const struct {
    const char* binding;
    const char* pointer;
    const char* saying;
  } cases[] = {
      {R"({"target": {"ref": "Game"}, "component": "Counter"})", "", "needs \"operation\""},
      {R"({"target": {"ref": "Game"}, "component": "Counter", "operation": 4})", "/operation", "expected a name"},
      {R"({"target": {"ref": "Nowhere"}, "component": "Counter", "operation": "Ping"})", "/target/ref", "Nowhere"},
      {R"({"target": {"ref": "Game"}, "component": "Counter", "operation": "Hear", "argument": [1]})", "/argument",
       "expected true, false, a number, a string or an object"},
      {R"({"target": {"ref": "Game"}, "component": "Counter", "operation": "Ping", "delay": 1})", "/delay",
       "unknown key"},
      {R"({"target": {"ref": "Play"}, "component": "Counter", "operation": "Ping"})", "/component",
       "'Play' has no Counter (its components: Button)"},
      {R"({"target": {"ref": "Game"}, "component": "Counter", "operation": "Pong"})", "/operation",
       "Counter has no operation 'Pong' (operations: Ping, Hear,"},
      {R"({"target": {"ref": "Game"}, "component": "Counter", "operation": "Ping", "argument": 3})", "/argument",
       "Counter.Ping takes nothing, not an integer"},
      {R"({"target": {"ref": "Game"}, "component": "Counter", "operation": "HearObject", "argument": "Play"})",
       "/argument", "Counter.HearObject takes an object, not a string"},
      {R"({"target": {"ref": "Game"}, "component": "Counter", "operation": "Hear"})", "",
       "Counter.Hear takes a string, not nothing"},
      {R"({"target": null, "component": "Counter", "operation": "Ping"})", "/target", "needs an object to call"},
  };
  for (const auto& c : cases) {
    // The faulty binding follows a good one, so a loader that reported the wrong index would be
    // caught: "Play" is object 1, its Button component 0 and the faulty entry onClick/1. The same
    // scene name is written afresh for each case.
    WriteScene("bad", std::string(R"({"objects": [{"name": "Game", "components": [{"type": "Counter"}]},
        {"name": "Play", "components": [
        {"type": "Button", "onClick": [{"target": {"ref": "Game"}, "component": "Counter", "operation": "Ping"}, )") +
                           c.binding + "]}]}]}");
    try {
      world_.LoadSceneNow("bad");
      // Reached only if the load went through, which for these cases is the failure.
      ADD_FAILURE() << "loaded " << c.binding;
    } catch (const LoadError& error) {
      // The place and the wording are checked apart, and either failure prints the whole message,
      // which shows the case it belongs to.
      EXPECT_EQ(error.Pointer(), std::string("/objects/1/components/0/onClick/1") + c.pointer) << error.what();
      EXPECT_NE(std::string(error.Problem()).find(c.saying), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace platform
