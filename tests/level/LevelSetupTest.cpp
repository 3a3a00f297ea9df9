// The level controller's set-up, its HUD and its per-frame housekeeping.

#include <string>

#include <gtest/gtest.h>

#include "effects/CameraCircleFade.h"
#include "flow/ScenesManager.h"
#include "level/Level.h"
#include "level/LevelTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"
#include "ui/MainMenu.h"
#include "ui/VibzUI.h"

namespace {

// Keys pressed, and a finger tapped, at the next frame.
class Keys : public platform::InputSource {
 public:
  // Everything queued is handed over in one poll and then forgotten, so a test must queue again
  // for each frame it wants input in. A tap presses and lifts within the same poll, which makes
  // the release visible in the very next frame.
  void Poll(platform::Input& input, double) override {
    for (const platform::Key key : pressed) input.KeyDown(key);
    pressed.clear();
    if (tap) {
      input.Press({540.0f, 960.0f});
      input.Lift({540.0f, 960.0f});
      tap = false;
    }
  }
  std::vector<platform::Key> pressed;
  bool tap = false;
};

class LevelSetupTest : public gametest::GameSceneTest {
 protected:
  // The world gets the address of a member, so the fixture keeps ownership of the source and a
  // test can queue input through keys_ after the level is running.
  LevelSetupTest() { world_.SetInputSource(&keys_); }

  // Writes the scene, loads it and runs one frame, so the level has been set up and updated once
  // by the time it is returned. Store values that set-up should see have to be written before this
  // call. Entries in `fields` replace the controller's fields of the same name.
  Level& StartLevel(const nlohmann::json& fields = nlohmann::json::object()) {
    WriteScene("level1", leveltest::LevelScene(fields));
    world_.LoadSceneNow("level1");
    world_.Frame(kFrame);
    return *world_.FindFirst<Level>();
  }
  // Find passes over inactive objects, so a hidden object gives false. A misspelt path gives false
  // as well, so a check that something is hidden proves little unless the path is right.
  [[nodiscard]] bool Shown(const std::string& path) const { return world_.Find(path) != nullptr; }
  // The path must name an active object with a Text component, because neither lookup is checked
  // for null.
  [[nodiscard]] std::string Label(const std::string& path) const {
    return world_.Find(path)->GetComponent<platform::Text>()->text;
  }

  Keys keys_;
};

TEST_F(LevelSetupTest, TheHudShowsOneIconPerTargetAndBulletAndHidesTheEndScreens) {
  world_.Store().SetInt(store_key::kMoney, 120);
  StartLevel({{"charToKill", 3}, {"ammoCount", 4}});

  // The scene lays out five icons in each row. With three targets and four bullets, T0 to T2 and
  // B0 to B3 stay visible while T3, T4 and B4 must be hidden.
  for (int slot = 0; slot < 5; ++slot) {
    const std::string index = std::to_string(slot);
    EXPECT_EQ(Shown("HUD/Game/Targets/T" + index), slot < 3) << "target icon " << slot;
    EXPECT_EQ(Shown("HUD/Game/Ammo/Row/B" + index), slot < 4) << "ammunition icon " << slot;
  }
  EXPECT_FALSE(Shown("HUD/Win"));
  EXPECT_FALSE(Shown("HUD/Lose"));
  EXPECT_EQ(Label("HUD/Game/Coins"), "$120");
  EXPECT_EQ(Label("HUD/Game/CoinsButton"), "$120");
  EXPECT_EQ(MainMenu::money, 120);
}

// The scene wires three weapons but two muzzles. Index 2 is therefore valid for the cross-hairs
// and templates and past the end of the muzzle list, which shows that the muzzle does not follow
// the weapon.
TEST_F(LevelSetupTest, TheStoredWeaponPicksItsCrossHairAndTemplatesButAlwaysTheFirstMuzzle) {
  world_.Store().SetInt(store_key::kWeapon, 2);
  const Level& level = StartLevel();

  for (int weapon = 0; weapon < 3; ++weapon) {
    EXPECT_EQ(Shown("HUD/Game/Cross" + std::to_string(weapon)), weapon == 2) << "cross-hair " << weapon;
  }
  EXPECT_EQ(level.bulletTemplate->Name(), "Bullet2");
  EXPECT_EQ(level.bulletFireTemplate->Name(), "Fire2");
  EXPECT_EQ(level.bloodPointTemplate->Name(), "Blood2");
  EXPECT_EQ(level.spitPointTemplate->Name(), "Spit2");
  EXPECT_EQ(level.bulletPoint->Name(), "Muzzle0");
}

TEST_F(LevelSetupTest, AStoredWeaponThatNamesNoWeaponLeavesEveryCrossHairHidden) {
  world_.Store().SetInt(store_key::kWeapon, -1);
  const Level& level = StartLevel();
  for (int weapon = 0; weapon < 3; ++weapon) EXPECT_FALSE(Shown("HUD/Game/Cross" + std::to_string(weapon)));
  EXPECT_FALSE(level.bulletTemplate);
}

TEST_F(LevelSetupTest, MasksFollowTheStoreOnlyOnceAMaskHasBeenChosen) {
  // With maskSelector 0 the stored mask 2 is ignored and the scene's mask 0 stays. With
  // maskSelector 1 the stored number decides, both for mask 2 and for mask 0, so 0 counts as a
  // real choice.
  struct Case {
    int maskSelector;
    int useMask;
    int expectedShown;
  };
  // The scene shows mask 0.
  for (const Case c : {Case{0, 2, 0}, Case{1, 2, 2}, Case{1, 0, 0}}) {
    world_.Store().SetInt(store_key::kMaskWorn, c.maskSelector);
    world_.Store().SetInt(store_key::kMask, c.useMask);
    StartLevel();
    for (int mask = 0; mask < 4; ++mask) {
      EXPECT_EQ(Shown("Mask" + std::to_string(mask)), mask == c.expectedShown)
          << "maskSelector " << c.maskSelector << ", useMask " << c.useMask << ", mask " << mask;
    }
  }
}

TEST_F(LevelSetupTest, TheFirstFrameCaptionsTheEndScreensReportsTheStartAndOpensTheView) {
  world_.Store().SetInt(store_key::kLevelNumber, 4);
  // The level scene has no ScenesManager of its own, so a scene with one is loaded first.
  // StartLevel loads "level1", so the 4 in the captions and in the report cannot have come from
  // the scene's name.
  WriteScene("first", R"({"objects": [{"name": "Manager", "components": [{"type": "ScenesManager"}]}]})");
  world_.LoadSceneNow("first");
  world_.Frame(kFrame);
  const Level& level = StartLevel();

  EXPECT_EQ(level.levelTextWin->text, "Level 4");
  EXPECT_EQ(level.levelTextLose->text, "Level 4");
  EXPECT_TRUE(level.camFade->doFadeIn);
  EXPECT_FLOAT_EQ(level.needCamXRotation, 20.0f) << "the holder's yaw is the aim's starting point";
  EXPECT_FALSE(level.inGame) << "the intro plays first";
  const auto& lines = platform::AnalyticsJournal::Of(world_).MemoryLines();
  ASSERT_FALSE(lines.empty());
  // The last line is the one inspected, so the start must be the latest event in the journal. The
  // match is on raw text, which ties the test to the order and spacing of the written JSON.
  EXPECT_NE(lines.back().find(R"("name":"level_start")"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find(R"(["level_name","int",4])"), std::string::npos) << lines.back();
}

TEST_F(LevelSetupTest, ActivatingTheHudFadesItInAndLetsThePlayerAim) {
  Level& level = StartLevel();
  level.ActivateUI();
  EXPECT_TRUE(level.inGame);
  // The figures fit a fade of a quarter second: 0.125 s gives half the alpha, and the further 0.15
  // s makes 0.275 s, past the end. The tolerance of 0.08 is worth 0.02 s of such a fade and
  // absorbs the frame steps.
  Seconds(0.125);
  const auto& group = *world_.Find("HUD/Game")->GetComponent<platform::CanvasGroup>();
  EXPECT_NEAR(group.Alpha(), 0.5f, 0.08f);
  Seconds(0.15);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST_F(LevelSetupTest, TheCoinLabelsFollowTheBalanceInMemoryEveryFrame) {
  StartLevel();
  // The balance is changed in the static alone and the store never gets a value, so the 0 read
  // back at the end is the default passed to GetInt.
  MainMenu::money = 75;
  world_.Frame(kFrame);
  EXPECT_EQ(Label("HUD/Game/Coins"), "$75");
  EXPECT_EQ(Label("HUD/Game/CoinsButton"), "$75");
  EXPECT_EQ(world_.Store().GetInt(store_key::kMoney, 0), 0) << "nothing is saved by showing it";
}

TEST_F(LevelSetupTest, AShakeJittersTheRigAroundItsRestingPlaceThenSnapsBack) {
  Level& level = StartLevel();
  platform::Transform& holder = level.camHolder->GetTransform();
  const glm::vec3 rest = holder.Position();
  // The resting place is the CamHolder position written by LevelScene, and it must be read before
  // the shake starts.
  EXPECT_EQ(rest, glm::vec3(0.0f, 2.0f, -17.0f));

  level.shakeDuration = 0.15f;
  bool moved = false;
  for (int frame = 0; frame < 8; ++frame) {
    world_.Frame(kFrame);
    EXPECT_LE(glm::length(holder.Position() - rest), 0.25f + 1e-5f);
    // One displaced frame is enough, while the distance limit of 0.25 has to hold in all eight.
    // The small extra in that limit allows for float rounding.
    moved = moved || holder.Position() != rest;
  }
  EXPECT_TRUE(moved);
  Frames(4);
  EXPECT_EQ(holder.Position(), rest) << "once 0.15 s of game time is spent it is at rest again";
  EXPECT_EQ(level.shakeDuration, 0.0f);

  // While lastTarget is set the level must leave the holder where it was put, here 3 units off its
  // rest, instead of returning it there as it does after a shake.
  level.lastTarget = true;
  holder.SetPosition(rest + glm::vec3(0.0f, 0.0f, 3.0f));
  world_.Frame(kFrame);
  EXPECT_EQ(holder.Position(), rest + glm::vec3(0.0f, 0.0f, 3.0f)) << "the final kill's camera is not pinned";
}

TEST_F(LevelSetupTest, TheVibrationToggleFlipsTheFlagAndDimsItsIconWithoutStoringIt) {
  Level& level = StartLevel();
  // SetVibro is handed the icon to dim, so a target icon can stand in for the toggle's own. The
  // flag is static and must be true at the start; the two presses bring it back to true.
  const platform::Handle<platform::GameObject> icon = world_.Find("HUD/Game/Targets/T0");
  level.SetVibro(icon);
  EXPECT_FALSE(VibzUI::vibro);
  EXPECT_FLOAT_EQ(icon->GetComponent<platform::Image>()->GetColor().a, 0.5f);
  level.SetVibro(icon);
  EXPECT_TRUE(VibzUI::vibro);
  EXPECT_FLOAT_EQ(icon->GetComponent<platform::Image>()->GetColor().a, 1.0f);
  EXPECT_FALSE(world_.Store().HasKey(store_key::kVibration));
}

TEST_F(LevelSetupTest, TheShopButtonDimsItsIconOnTheFirstPressAndRestoresItOnTheNext) {
  Level& level = StartLevel();
  // The win screen is inactive after set-up, so it is reached through the HUD's transform, which
  // finds hidden children too. The press hides the screen again, hence the second activation
  // below; the icon reference survives because hiding destroys nothing.
  world_.Find("HUD")->GetTransform().Find("Win")->GetGameObject().SetActive(true);
  const auto& icon = *world_.Find("HUD/Win/Play/Shop/Frame/Icon")->GetComponent<platform::Image>();
  level.GetWeaponUI();
  EXPECT_FLOAT_EQ(icon.GetColor().a, 0.5f);
  EXPECT_FALSE(Shown("HUD/Win"));
  world_.Find("HUD")->GetTransform().Find("Win")->GetGameObject().SetActive(true);
  level.GetWeaponUI();
  EXPECT_FLOAT_EQ(icon.GetColor().a, 1.0f);
}

TEST_F(LevelSetupTest, AShopButtonLaidOutOtherwiseIsReportedAndThePressStillWorks) {
  // An icon's Frame has no children, so the walk to child 1/0/0 fails at its first step. The press
  // must still hide the win screen after reporting that.
  Level& level = StartLevel({{"PlayButton", {{"ref", "HUD/Game/Targets/T0/Frame"}}}});
  world_.Find("HUD")->GetTransform().Find("Win")->GetGameObject().SetActive(true);
  level.GetWeaponUI();
  EXPECT_TRUE(
      log_.Captured("scenes/level1.json: 'HUD/Game/Targets/T0/Frame' has no child 1/0/0, the shop button's icon"));
  EXPECT_FALSE(level.isInShop);
  EXPECT_FALSE(Shown("HUD/Win"));
}

TEST_F(LevelSetupTest, ALevelWithoutItsCameraSaysSoAndStaysStill) {
  // The null replaces the scene's reference to the camera. The level then disables itself during
  // set-up, so later frames must not report a start either.
  const Level& level = StartLevel({{"cam", nullptr}});
  EXPECT_FALSE(level.Enabled());
  EXPECT_TRUE(log_.Captured("level: Level: the Level needs \"cam\" (a Camera) and \"camHolder\""));
  Frames(3);
  EXPECT_TRUE(platform::AnalyticsJournal::Of(world_).MemoryLines().empty()) << "no start is reported";
}

TEST_F(LevelSetupTest, TheFirstReleaseOfTheFingerEndsTheIntro) {
  Level& level = StartLevel();
  platform::Transform& camera = level.cam->GetTransform();
  // Moves the camera off its holder, as an intro would, so that a local position of zero
  // afterwards proves the release put it back.
  camera.SetLocalPosition({0.0f, 2.5f, -8.0f});
  keys_.tap = true;
  world_.Frame(kFrame);
  EXPECT_TRUE(level.skip);
  EXPECT_TRUE(level.inGame);
  EXPECT_EQ(camera.LocalPosition(), glm::vec3(0.0f));

  camera.SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
  keys_.tap = true;
  world_.Frame(kFrame);
  EXPECT_FLOAT_EQ(camera.LocalEulerAngles().x, 10.0f) << "only the first release resets the camera";
}

TEST_F(LevelSetupTest, EscapeQuitsTheGame) {
  StartLevel();
  keys_.pressed.push_back(platform::Key::Escape);
  world_.Frame(kFrame);
  EXPECT_TRUE(world_.QuitRequested());
}

}  // namespace
