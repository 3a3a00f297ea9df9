// Images, labels, canvas groups and buttons' click bindings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ClickRelay.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using uitest::UiTest;

class UiComponentsTest : public UiTest {};

TEST_F(UiComponentsTest, CanvasGroupAlphasMultiplyIntoEveryGraphicBelow) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& screen = MakeRect("Screen", canvas).GetGameObject();
  screen.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  GameObject& panel = MakeRect("Panel", screen).GetGameObject();
  auto& panelGroup = panel.AddComponent<CanvasGroup>();
  panelGroup.SetAlpha(0.4f);
  auto& image = panel.AddComponent<Image>();
  image.SetColor({1, 0, 0, 0.5f});
  auto& label = MakeRect("Label", panel).GetGameObject().AddComponent<Text>();

  // The image's own alpha is multiplied by both groups above it: 0.5 * 0.4 * 0.5 = 0.1. The label
  // keeps its default opaque colour, so only the groups count: 0.4 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.1f);
  EXPECT_FLOAT_EQ(label.EffectiveAlpha(), 0.2f);
  // A disabled group drops out of the product instead of hiding what is below it, which leaves the
  // screen's 0.5 for the label.
  panelGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(label.EffectiveAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f) << "the colour itself is untouched";
}

TEST_F(UiComponentsTest, FillAmountsStayBetweenNothingAndAll) {
  auto& image = MakeRect("Bar", MakeCanvas("Canvas")).GetGameObject().AddComponent<Image>();
  // Values are clamped when set: 1.5 reads back as 1 and -0.2 as 0, with no error.
  for (const auto& [given, read] : {std::pair{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}}) {
    image.SetFillAmount(given);
    EXPECT_FLOAT_EQ(image.FillAmount(), read) << given;
  }
}

TEST_F(UiComponentsTest, AClickCallsEachBindingWithItsArgument) {
  Button& button = MakeButton("Button", MakeCanvas("Canvas"));
  // MakeButton has already put a Ping binding first, so these four come after it and the single
  // ping below is that one.
  button.onClick.push_back({counterObject_, "Counter", "Hear", std::string("bang")});
  button.onClick.push_back({counterObject_, "Counter", "HearCount", 3});
  // An integer argument is accepted where the operation takes a float, which is why 2 is heard as
  // "2.000000".
  button.onClick.push_back({counterObject_, "Counter", "HearNumber", 2});
  button.onClick.push_back({counterObject_, "Counter", "HearFlag", true});
  Tap(kCentre);
  EXPECT_EQ(counter_.pings, 1);
  EXPECT_THAT(counter_.heard, ElementsAre("bang", "3", "2.000000", "yes"));
  EXPECT_TRUE(log_.CapturedLines().empty());
}

TEST_F(UiComponentsTest, ABindingThatCannotBeCarriedOutIsLoggedAndTheRestRun) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& button = MakeButton("Button", canvas);
  GameObject& gone = world_.CreateObject("Gone");
  // Assigning the list drops the Ping that MakeButton added, so the one ping counted below can
  // only come from the last entry, after four failures. In order, the others have an unknown
  // operation, an argument of the wrong type, a component the target lacks and a target that is
  // destroyed before the tap.
  button.onClick = {{counterObject_, "Counter", "Explode", {}},
                    {counterObject_, "Counter", "Hear", 7},
                    {counterObject_, "Image", "SetColor", {}},
                    {gone, "Counter", "Ping", {}},
                    {counterObject_, "Counter", "Ping", {}}};
  // The binding still refers to the object after it is destroyed, and the click has to notice that
  // rather than call into it.
  world_.Destroy(gone);
  world_.Frame(kFrame);
  Tap(kCentre);
  EXPECT_EQ(counter_.pings, 1);
  // The lines come in binding order. Where the component or target cannot be found, the line names
  // the button and the index in onClick; where the component was found, it names the target.
  EXPECT_THAT(log_.CapturedLines(),
              ElementsAre("'Counter': Counter has no operation 'Explode' (it has: Ping, Hear, HearNumber, HearCount, "
                          "HearFlag, HearObject)",
                          "'Counter': Counter.Hear takes a string, not an integer",
                          "'Canvas/Button': Button onClick/2: 'Counter' has no component Image",
                          "'Canvas/Button': Button onClick/3: the target of Counter.Ping no longer exists"));
}

TEST_F(UiComponentsTest, CopiedButtonsCallTheCopiesOfWhatIsInsideTheCopy) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& original = MakeButton("Dialog", canvas);
  auto& inner = MakeRect("Inner", original.GetGameObject()).GetGameObject().AddComponent<uitest::Counter>();
  original.onClick.push_back({inner.GetGameObject(), "Counter", "Ping", {}});

  const Button& copy = *world_.Instantiate(original.GetGameObject(), &canvas.GetTransform()).GetComponent<Button>();
  // Both bindings are copied: the fixture's Ping at index 0 and the one to Inner at index 1. A
  // target outside the copied tree stays the same object, while a target inside it is swapped for
  // its counterpart in the copy.
  ASSERT_EQ(copy.onClick.size(), 2u);
  EXPECT_EQ(copy.onClick[0].target.Get(), &counterObject_);
  const Transform* copiedInner = copy.GetTransform().Find("Inner");
  ASSERT_NE(copiedInner, nullptr);
  EXPECT_EQ(copy.onClick[1].target.Get(), &copiedInner->GetGameObject());
}

// Stands in for an ad button: the button calls Show, which goes on to its own list.
class Relay : public Component, public ClickRelay {
 public:
  // The bindings handed out by RelayedBindings, by reference, so a test can fill them in after
  // adding the component.
  std::vector<ClickBinding> then;
  // Empty because the test only asks where a click would lead and never makes one.
  void Show() {}
  [[nodiscard]] const std::vector<ClickBinding>& RelayedBindings() const noexcept override { return then; }
  static void Describe(TypeBuilder<Relay>& type) { type.Name("Relay").Operation("Show", &Relay::Show); }
};

TEST_F(UiComponentsTest, AClickLeadsToWhatItsBindingsAndTheirRelaysCall) {
  Button& button = MakeButton("Button", MakeCanvas("Canvas"));
  auto& relay = button.GetGameObject().AddComponent<Relay>();
  // The second entry points back at the relay itself, a loop that the search has to leave.
  relay.then = {{counterObject_, "Counter", "Hear", {}}, {button.GetGameObject(), "Relay", "Show", {}}};
  button.onClick.push_back({button.GetGameObject(), "Relay", "Show", {}});

  // Ping and Show are bound on the button directly, Ping by MakeButton, while Hear is reached only
  // through the relay's list.
  EXPECT_TRUE(button.ClickLeadsTo("Counter", "Ping"));
  EXPECT_TRUE(button.ClickLeadsTo("Relay", "Show"));
  EXPECT_TRUE(button.ClickLeadsTo("Counter", "Hear"));
  EXPECT_FALSE(button.ClickLeadsTo("Counter", "HearFlag")) << "a relay that calls itself is followed once";
}

}  // namespace
}  // namespace platform
