/*
 * Drives interface clicks from scripts and checks what they reach. A test writes a scene into a
 * temporary folder, loads it into a world and hands a script to a player, which polls as the
 * world's input source while frames run. The click handler turns a selector into a press and a
 * release, and the effect shows in the Counter component or in captured log lines. The last test
 * runs the same path through the command line instead, reading the dumped tree and the log file.
 */
#include "app/ScriptClick.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameTypes.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "platform/scene_io/SceneLoader.h"
#include "platform/sdk/MediationService.h"
#include "platform/ui/UiFixture.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using ::testing::ElementsAre;

// A menu scene played by a script, as `sniper --script` plays it.
class ScriptClickTest : public uitest::UiTest {
 protected:
  ScriptClickTest() {
    // The scene names its component types by string, so types are registered before anything is
    // loaded.
    GameTypes::RegisterAll(world_.Types());
    // ShopLocked and Shop both lead to Counter.Hear and differ in their arguments, "locked" and
    // "shop", so what the counter heard tells which button was pressed. ShopLocked stands first,
    // so taking the first match without looking at interactable would pick the wrong one.
    folder_.Write("scenes/menu.json", R"({"objects": [
      {"name": "Game", "components": [{"type": "Counter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Start", "position": [0, -600, 0], "components": [
          {"type": "RectTransform", "sizeDelta": [400, 150]},
          {"type": "Button", "onClick": [{"target": {"ref": "Game"}, "component": "Counter", "operation": "Ping"}]}]},
        {"name": "ShopLocked", "position": [-300, 0, 0], "components": [
          {"type": "RectTransform"},
          {"type": "Button", "interactable": false, "onClick": [
            {"target": {"ref": "Game"}, "component": "Counter", "operation": "Hear", "argument": "locked"}]}]},
        {"name": "Shop", "position": [300, 0, 0], "components": [
          {"type": "RectTransform"},
          {"type": "Button", "onClick": [
            {"target": {"ref": "Game"}, "component": "Counter", "operation": "Hear", "argument": "shop"}]}]}
      ]}
    ]})");
    // The name "menu" is looked up through this source as scenes/menu.json, so it must be set
    // before the load.
    world_.SetSceneSource(&loader_);
    world_.LoadSceneNow("menu");
  }

  [[nodiscard]] const uitest::Counter& Game() const { return *world_.Find("Game")->GetComponent<uitest::Counter>(); }

  // Runs frames until the script is done; the number of frames it took.
  int Play(const char* script) {
    ScriptPlayer player(Script::Parse(nlohmann::json::parse(script), "run.json"), log_);
    // Without a handler for Click the player skips the event with a log line, so this comes before
    // the first frame.
    player.SetActionHandler(ScriptEvent::Kind::Click, std::make_unique<ScriptClick>(world_));
    world_.SetInputSource(&player);
    int frames = 0;
    // The cap turns a script that doesn't finish into a wrong count of 100 instead of a hang.
    for (; !player.Finished() && frames < 100; ++frames) world_.Frame(kFrame);
    // The player lives on this function's stack, so the world has to let go of its pointer before
    // returning.
    world_.SetInputSource(nullptr);
    return frames;
  }

  // Declared before loader_, whose initialiser reads this folder's path.
  testsupport::TemporaryDirectory folder_;
  platform::SceneLoader loader_{platform::AssetPaths({folder_.Path()})};
};

TEST_F(ScriptClickTest, ClicksAnElementByPathOrTheButtonLeadingToAnOperation) {
  // A press frame and a release frame each; the next click presses in the frame after.
  EXPECT_EQ(Play(R"({"events": [{"click": "Canvas/Start"}, {"click": "Counter.Hear"}]})"), 5);
  EXPECT_EQ(Game().pings, 1);
  EXPECT_THAT(Game().heard, ElementsAre("shop")) << "the locked shop button leads there too, but cannot be clicked";
  EXPECT_TRUE(log_.CapturedLines().empty());
}

// The three misses use up no frame: Counter.Ping is pressed in the first one. A lone click counts
// 3 frames and two clicks count 5, that is two for each click and one in which the player finds
// the last one done.
TEST_F(ScriptClickTest, ASelectorMatchingNothingIsSkippedAtOnce) {
  EXPECT_EQ(Play(R"({"events": [{"click": "Canvas/Back"}, {"click": "Counter.HearFlag"}, {"click": "Game"},
                                  {"click": "Counter.Ping"}]})"),
            3);
  EXPECT_EQ(Game().pings, 1);
  // The wording depends on the selector's form: a path is matched against interface elements,
  // Component.Operation against buttons. "Game" exists but has no place under the canvas, so it
  // fails as a path.
  EXPECT_THAT(log_.CapturedLines(),
              ElementsAre(R"(script: click "Canvas/Back" matches no active interface element; skipped (/events/0))",
                          R"(script: click "Counter.HearFlag" matches no active, interactable button; skipped (/events/1))",
                          R"(script: click "Game" matches no active interface element; skipped (/events/2))"));
}

TEST_F(ScriptClickTest, ClosesAShownAdByItsOverlaysOperation) {
  platform::MediationService& mediation = platform::MediationService::Of(world_);
  mediation.SetSdkKey("test-sdk-key-123");
  mediation.Initialise();
  // Initialising and loading get frames to complete in before the next call relies on them.
  for (int frame = 0; frame < 40; ++frame) world_.Frame(kFrame);
  mediation.LoadRewardedAd("R1");
  for (int frame = 0; frame < 70; ++frame) world_.Frame(kFrame);
  mediation.ShowRewardedAd("R1");
  // Without this, the check after the click would also pass for an ad that had not appeared.
  ASSERT_NE(world_.Find("Test ad"), nullptr);
  Play(R"({"events": [{"click": "AdOverlay.Close"}]})");
  EXPECT_EQ(world_.Find("Test ad"), nullptr);
  // Zero pings show that the click did not land on the menu's Start button.
  EXPECT_EQ(Game().pings, 0);
  // Of the key just its last four characters are logged: "test-sdk-key-123" becomes "****-123".
  EXPECT_THAT(log_.CapturedLines(), ElementsAre("mediation: simulated network initialised with key ****-123"))
      << "the click found the close button";
}

TEST(ScriptClickRunTest, SniperScriptClicksGoThroughTheInterface) {
  testsupport::TemporaryDirectory folder;
  const std::filesystem::path root = folder.Path();
  folder.Write("assets/scenes/hud.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
      {"name": "Dim", "position": [0, -400, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [300, 100]},
        {"type": "Button", "onClick": [{"target": {"ref": "Canvas/Panel"}, "component": "CanvasGroup",
                                        "operation": "SetAlpha", "argument": 0.25}]}]}
    ]}
  ]})");
  // The second click has no button to find in this scene, so one run covers both a click that
  // works and one that is skipped.
  folder.Write("run.json", R"({"events": [{"click": "Canvas/Dim", "at": 0.1}, {"click": "Level.NextLevel"}]})");
  const std::string assets = (root / "assets").string();
  const std::string data = (root / "data").string();
  const std::string script = (root / "run.json").string();
  const std::string log = (root / "run.log").string();
  // The array holds pointers into the strings above, which must stay alive and unchanged until
  // Main returns.
  const char* argv[] = {"sniper",   "--headless",    "--seed", "1",     "--data-dir", data.c_str(), "--assets",
                        assets.c_str(), "--scene", "hud",   "--script", script.c_str(), "--log",     log.c_str(),
                        "--dump-tree"};
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(CommandLine::Main(static_cast<int>(std::size(argv)), argv, out, err), 0) << err.str();
  // Dim's button sets the alpha of Canvas/Panel, so 0.25 in the dumped tree proves that the click
  // went through the button's onClick.
  EXPECT_NE(out.str().find("CanvasGroup enabled=true alpha=0.25"), std::string::npos) << out.str();
  std::stringstream logged;
  logged << std::ifstream(log).rdbuf();
  EXPECT_NE(logged.str().find(R"(script: click "Level.NextLevel" matches no active, interactable button; skipped)"),
            std::string::npos)
      << logged.str();
}

}  // namespace
}  // namespace app
