// What an arriving bullet does, the kills targets report by themselves, and how the level ends: won once every target
// is dead, lost once the last bullet has landed, and never both.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "actors/Rotator.h"
#include "analytics/JournalReader.h"
#include "effects/MarksOnCam.h"
#include "level/Level.h"
#include "level/LevelShotTest.h"
#include "level/MoveCamera.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/SceneConventions.h"
#include "shared/StoreKeys.h"
#include "ui/MainMenu.h"

namespace {

using leveltest::Chest;
using leveltest::kFar;
using leveltest::kNear;
using leveltest::kWall;
using nlohmann::json;

// Long enough for the whole win: 0.5 + 1.5 + 1 + 2 game seconds and the screen's fade.
constexpr double kWinSeconds = 6.0;

// Starts a small level, fires through the base fixture's Shoot and UntilArrival, then reads the
// outcome from three places: the level's own fields, the journal of analytics events, and the
// scene tree. The helpers below look things up by name or path, so the names written in Start and
// those used in the checks have to stay the same.
class LevelHitsTest : public leveltest::ShotTest {
 protected:
  // The level with a hit splat of three parts and a backdrop for the win.
  Level& Start(json fields = json::object(), json more = json::array()) {
    // The three template entries point at one and the same object, so whichever entry the level
    // picks, the parts found afterwards are the same.
    json controller = {{"bloodPointTemplates", {ref("Splat"), ref("Splat"), ref("Splat")}},
                       {"environmentMenuPref", ref("Backdrop")}};
    // The test's fields go in last and replace a default with the same key, so a test can swap the
    // templates as well as add settings.
    controller.update(fields);
    // The 0.5 is a starting size the scale checks rely on: a part read back as 3.0 was grown, and
    // one read back as 0.5 was left alone.
    const auto part = [](const char* name) { return json{{"name", name}, {"scale", {0.5, 0.5, 0.5}}}; };
    // The third part has a name of its own because it is the one that ends up as a root of the
    // scene, where KeptPartScales looks for it.
    const json splat = {{"name", "Splat"}, {"children", {part("Drop"), part("Drop"), part("Kept")}}};
    more.push_back(splat);
    // The template is inactive and still counts as a root, which is why a test that expects one
    // copy of it counts two.
    more.push_back({{"name", "Backdrop"}, {"active", false}});
    return StartLevel(controller, more);
  }
  static json ref(const std::string& path) { return {{"ref", path}}; }

  void ShootAndLand(Level& level, glm::vec3 point) {
    Shoot(level, point);
    UntilArrival(level);
  }
  // The path must exist, since the result of Find is dereferenced unchecked. For something that
  // may be gone, use Shown or compare Find with nullptr.
  platform::GameObject& Object(const std::string& path) { return *world_.Find(path); }
  // An object that is absent and one that is hidden, by itself or by a parent, both give false. A
  // check that something was really removed needs Find.
  bool Shown(const std::string& path) { return world_.Find(path) != nullptr && Object(path).ActiveInHierarchy(); }
  int RootsNamed(const std::string& name) {
    int count = 0;
    for (const platform::GameObject* root : world_.Scenes().front()->Roots()) count += root->Name() == name ? 1 : 0;
    return count;
  }
  // The scale of each splat part left in the world, oldest first.
  std::vector<float> KeptPartScales() {
    // Only roots are looked at, so a part still hanging under its splat is left out. The x scale
    // stands for all three axes, as Start writes them equal.
    std::vector<float> scales;
    for (const platform::GameObject* root : world_.Scenes().front()->Roots()) {
      if (root->Name() == "Kept") scales.push_back(root->GetTransform().LocalScale().x);
    }
    return scales;
  }
  // Captions of that kind on screen: copies of the inactive template.
  int CaptionsShown(const std::string& kind) {
    int shown = 0;
    // The template sits under the same parent with the same name, so the name alone is not enough.
    // ActiveSelf leaves the template out, and the last test leaves out a copy that is already on
    // its way to being destroyed.
    for (const platform::Transform* child : Object("HUD/Game").GetTransform().Children()) {
      const platform::GameObject& caption = child->GetGameObject();
      if (caption.Name() == kind && caption.ActiveSelf() && !caption.IsBeingDestroyed()) ++shown;
    }
    return shown;
  }
};

// Covers leaving a level while a shot is under way. A reload destroys the Level object, so these
// tests hold it by Handle, which turns empty when the object goes, and must not use the old
// reference after that.
class LevelLeftMidShotTest : public LevelHitsTest {
 protected:
  // The level as the game plays it, with the scene manager that reloads it.
  Level& StartManaged(json fields = json::object()) {
    WriteScene("first", R"({"objects": [{"name": "Manager", "components": [{"type": "ScenesManager"}]}]})");
    // A known starting number, so that a test can tell afterwards whether leaving the level
    // changed it.
    world_.Store().SetInt(store_key::kLevelNumber, 1);
    // The manager's scene is loaded and given a frame before the level starts, so the manager is
    // already there when the level asks to be left.
    world_.LoadSceneNow("first");
    world_.Frame(kFrame);
    return Start(std::move(fields));
  }
  // Runs frames until the level scene has been made anew.
  Level& UntilReloaded(const platform::Handle<Level>& left) {
    // Both conditions are needed: the old level may be gone some frames before the new one can be
    // found. The frame limit turns a reload that never comes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 3000 && (left || world_.FindFirst<Level>() == nullptr); ++frame) Frames(1);
    EXPECT_FALSE(left) << "the level was never reloaded";
    return *world_.FindFirst<Level>();
  }
};

// A restart pressed with a bullet in flight: at once, and half a second into the flight.
class LevelRestartInFlightTest : public LevelLeftMidShotTest, public testing::WithParamInterface<double> {};

// Here the parameter is the time between the shot and the press. The checks after the reload are
// on state that could leak from the old level into the new one.
TEST_P(LevelRestartInFlightTest, TheReloadedLevelAimsAndFiresAgain) {
  Level& level = StartManaged();
  Shoot(level, Chest(kNear));
  ASSERT_TRUE(level.bullet);
  Seconds(GetParam());
  level.ExitLevel();
  Level& again = UntilReloaded(level);
  EXPECT_FALSE(again.Progress().bulletInFlight);
  // zoomValue is static, so it outlives the level that changed it and would carry a half-finished
  // zoom into the next one unless it is reset.
  EXPECT_EQ(Level::zoomValue, 0.0f);
  EXPECT_EQ(world_.GetTime().TimeScale(), 1.0f);
  // This level came from the reload and not from StartLevel, so the test calls ActivateUI itself
  // before shooting.
  again.ActivateUI();
  Shoot(again, Chest(kNear));
  EXPECT_TRUE(again.bullet) << "the new level fires";
}

TEST_F(LevelLeftMidShotTest, TheLastTargetKilledAfterThePressWinsNothing) {
  // With one kill needed, the bullet in flight would win the level by itself, which makes the
  // missing win at the end mean something.
  Level& level = StartManaged({{"charToKill", 1}});
  Shoot(level, Chest(kNear));
  // The restart is pressed as the bullet is about to arrive, so that it lands while the view closes.
  for (int frame = 0; frame < 5000 && level.bullet &&
                      glm::distance(level.bullet->GetTransform().Position(), Chest(kNear)) > 0.3f;
       ++frame) {
    // Stops with the bullet within 0.3 units of the chest. The loop also ends if the bullet is
    // gone or the frames run out, so the assertion after it makes sure there is still a bullet to
    // land.
    Frames(1);
  }
  ASSERT_TRUE(level.bullet);
  // Taken before the press, because the level may be destroyed during the frames that follow and a
  // plain reference could not show that.
  const platform::Handle<Level> left = level;
  left->ExitLevel();
  // Ends on whichever comes first, the bullet's landing or the level's end. The assertion below
  // accepts only the landing, as otherwise the test would not have covered a kill after the press.
  for (int frame = 0; frame < 5000 && left && left->bullet; ++frame) Frames(1);
  ASSERT_TRUE(left) << "the bullet lands while the view closes, before the level goes";
  EXPECT_FALSE(TargetNamed("Near").Alive());
  UntilReloaded(left);
  EXPECT_EQ(analyticstest::EventCount(world_, "level_finish"), 0) << "neither a win nor a loss is reported";
  EXPECT_EQ(world_.Store().GetInt(store_key::kLevelNumber, 0), 1);
}

// No bullet is fired in this test, so the parameter is simply how long the level has been running
// when the restart is pressed.
TEST_P(LevelRestartInFlightTest, AfterThePressTheFingerNoLongerAims) {
  Level& level = StartManaged();
  Seconds(GetParam());
  level.ExitLevel();
  EXPECT_FALSE(level.Progress().playing);
  EXPECT_TRUE(level.Progress().leaving);
  Face(level, Chest(kNear));
  // The aim check is run by hand with the view already on a target, so a level that still listened
  // to the finger would have something to fire at. The three seconds after it give such a shot
  // time to go off.
  level.CheckRay();
  Seconds(3.0);
  EXPECT_EQ(level.bulletCount, 0) << "no shot goes off once the player has asked to leave";
}

// Each value runs through both parameterised tests above, giving four tests in all.
INSTANTIATE_TEST_SUITE_P(PressedAfter, LevelRestartInFlightTest, testing::Values(0.0, 0.5));

TEST_F(LevelHitsTest, ATargetIconWithoutItsKillMarkIsReportedAndTheKillCounts) {
  // Only the first icon is wrong: it points at a child of T0 instead of T0 itself, and that child
  // has no kill mark at index 2. The near target is the one that uses this icon.
  Level& level = Start({{"humansIcons", {ref("HUD/Game/Targets/T0/Frame"), ref("HUD/Game/Targets/T1"),
                                         ref("HUD/Game/Targets/T2"), ref("HUD/Game/Targets/T3"),
                                         ref("HUD/Game/Targets/T4")}}});
  ShootAndLand(level, Chest(kNear));
  EXPECT_TRUE(log_.Captured(
      "scenes/level1.json: 'HUD/Game/Targets/T0/Frame' has no child 2, the kill mark shown when that target dies"));
  EXPECT_EQ(level.killCount, 1);
  EXPECT_TRUE(level.inGame);
}

TEST_F(LevelHitsTest, TwoHitsWinATwoTargetLevelAndPayItsRewards) {
  // The two kills pay 25 together, so the store should end at 100 + 25 = 125. Starting above zero
  // shows that the reward is added and does not replace the balance.
  world_.Store().SetInt(store_key::kMoney, 100);
  Level& level = Start();
  ShootAndLand(level, Chest(kNear));
  EXPECT_TRUE(level.inGame) << "one target is still standing";
  EXPECT_TRUE(Shown("HUD/Game/Targets/T0/Mark"));
  EXPECT_FALSE(Shown("HUD/Game/Targets/T1/Mark"));

  ShootAndLand(level, Chest(kFar));
  EXPECT_FALSE(level.inGame);
  // Checked before any time passes: the result is reported as the last bullet lands, not when the
  // win screen appears.
  EXPECT_EQ(analyticstest::EventCount(world_, "level_finish"), 1);
  Seconds(kWinSeconds);

  EXPECT_TRUE(Shown("HUD/Win"));
  EXPECT_TRUE(Shown("HUD/Win/Play"));
  EXPECT_FLOAT_EQ(Object("HUD/Win/Play").GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);
  EXPECT_FALSE(Shown("HUD/Lose"));
  EXPECT_EQ(world_.Store().GetInt(store_key::kMoney, 0), 125);
  EXPECT_EQ(MainMenu::money, 125);
  EXPECT_EQ(Object("HUD/Game/Coins").GetComponent<platform::Text>()->text, "$125");
  EXPECT_EQ(analyticstest::LastEventParameters(world_, "level_finish")["result"], "win");
  EXPECT_EQ(analyticstest::LastEventParameters(world_, "level_finish")["progress"], 100);
  // back() on an empty vector is undefined, so the list is asserted to hold something first. The
  // last request is the one that matters, since the hits may have asked for others before it.
  ASSERT_FALSE(platform::Haptics::Of(world_).Requests().empty());
  EXPECT_EQ(platform::Haptics::Of(world_).Requests().back().kind, platform::HapticKind::Success);
}

TEST_F(LevelHitsTest, TheWinRebuildsTheSceneAsATurningBackdrop) {
  Level& level = Start({{"rewardText", {{"ref", "HUD/Win/LevelText"}, {"component", "Text"}}}});
  // A colour clearly unlike the day sky, so the later comparison can pass only if the win changed
  // it.
  const platform::Color night{0.03f, 0.04f, 0.12f, 1.0f};
  level.cam->SetClearColor(night);
  ShootAndLand(level, Chest(kNear));
  ShootAndLand(level, Chest(kFar));
  // The first three waits listed at kWinSeconds add up to 0.5 + 1.5 + 1 = 3 seconds and the fourth
  // ends at 5, so 3.2 falls between the two, with the view already rebuilt.
  Seconds(3.2);
  EXPECT_EQ(level.cam->ClearColor(), sky::kDay) << "the backdrop shows under its own sky, not the level's night";

  EXPECT_EQ(world_.Find(object_name::kCharacters), nullptr);
  EXPECT_EQ(RootsNamed("Backdrop"), 2) << "the template and its copy";
  EXPECT_FALSE(Shown("HUD/Game/Targets"));
  EXPECT_FALSE(Shown("HUD/Game/Ammo"));
  platform::Transform& holder = level.camHolder->GetTransform();
  EXPECT_NEAR(holder.Position().y, 4.82f, 1e-4f);
  EXPECT_NEAR(holder.Position().z, 1.46f, 1e-4f);
  ASSERT_NE(level.camHolder->GetComponent<Rotator>(), nullptr);
  EXPECT_EQ(level.camHolder->GetComponent<Rotator>()->angle, glm::vec3(0.0f, -10.0f, 0.0f));
  EXPECT_EQ(level.cam->GetComponent<MoveCamera>(), nullptr);
  const platform::Transform& view = level.cam->GetTransform();
  EXPECT_NEAR(view.LocalPosition().z, 4.24f, 1e-4f);
  EXPECT_NEAR(view.LocalEulerAngles().x, 16.0f, 1e-3f);
  // Kept by value before the wait, so the turn can be measured against it. An angle of -10 about y
  // is a turn of 10 degrees in one second; the arc cosine gives its size without its direction.
  const glm::vec3 facing = holder.Forward();
  Seconds(1.0);
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(facing, holder.Forward()))), 10.0f, 0.5f) << "the backdrop turns";
  Seconds(2.0);
  EXPECT_EQ(Object("HUD/Win/LevelText").GetComponent<platform::Text>()->text, "+ $ 25");
}

TEST_F(LevelHitsTest, AMissThenAHitLosesWhenTheLastBulletLandsWithOneTargetStanding) {
  Level& level = Start({{"ammoCount", 2}});
  ShootAndLand(level, kWall);
  EXPECT_TRUE(level.inGame);
  ShootAndLand(level, Chest(kNear));
  EXPECT_FALSE(level.inGame);
  EXPECT_EQ(analyticstest::LastEventParameters(world_, "level_finish")["result"], "lose");
  // One of the two targets is dead, so progress is 1 / 2, or 50 percent.
  EXPECT_EQ(analyticstest::LastEventParameters(world_, "level_finish")["progress"], 50);
  Seconds(1.5);
  EXPECT_TRUE(Shown("HUD/Lose"));
  // The two flags must differ, so the check holds whichever of the faces was picked and fails if
  // both or neither are shown.
  EXPECT_NE(Shown("HUD/Lose/Sad1"), Shown("HUD/Lose/Sad2")) << "exactly one sad face";
  EXPECT_FALSE(Shown("HUD/Win"));
}

// The last landing meets both endings at once: no bullets are left and no target stands. The win
// has to take precedence, and only one result may be reported.
TEST_F(LevelHitsTest, ALastBulletThatMakesTheLastKillWins) {
  Level& level = Start({{"ammoCount", 2}});
  ShootAndLand(level, Chest(kNear));
  ShootAndLand(level, Chest(kFar));
  EXPECT_EQ(analyticstest::EventCount(world_, "level_finish"), 1);
  EXPECT_EQ(analyticstest::LastEventParameters(world_, "level_finish")["result"], "win");
}

TEST_F(LevelHitsTest, AKillReportedAfterTheLevelWasLostDoesNotTurnItIntoAWin) {
  Level& level = Start({{"ammoCount", 1}});
  ShootAndLand(level, kWall);
  EXPECT_FALSE(level.inGame);
  // Writes the static counter directly, as if two loads had killed both targets. The kills are
  // still added up, so killCount reaches the number needed while the level stays lost.
  Level::bammHit = 2;
  Seconds(kWinSeconds);
  EXPECT_EQ(level.killCount, 2);
  EXPECT_EQ(analyticstest::EventCount(world_, "level_finish"), 1);
  EXPECT_TRUE(Shown("HUD/Lose"));
  EXPECT_FALSE(Shown("HUD/Win"));
  EXPECT_NE(world_.Find(object_name::kCharacters), nullptr) << "no win backdrop over the lose screen";
}

TEST_F(LevelHitsTest, EveryReportedDeathCountsEvenWhenOneBlastTakesTwoTargets) {
  Level& level = Start();
  Level::explosionHit = 2;
  Frames(1);
  // The level takes the reports by setting the counter back to zero. If it stayed at 2, the same
  // deaths would be counted again in the next frame.
  EXPECT_EQ(Level::explosionHit, 0);
  EXPECT_EQ(level.killCount, 2);
  EXPECT_TRUE(level.lastTarget);
  EXPECT_FALSE(level.inGame) << "the win has begun";
  EXPECT_FLOAT_EQ(world_.GetTime().TimeScale(), 0.01f) << "the blast's short slow motion";
  EXPECT_FLOAT_EQ(Object("HUD/Game/Cross0").GetComponent<platform::Image>()->GetColor().a, 0.0f);
  EXPECT_FALSE(Shown("HUD/Game/Targets/T0/Mark")) << "the reports alone name no one: no target died here to cross off";
  EXPECT_EQ(level.rewardTotal, 0);
  EXPECT_EQ(level.bulletCount, 0);
}

TEST_F(LevelHitsTest, ALoadKillCountsInTheNextFrameAndOneShortOfTheTargetsPlaysOn) {
  Level& level = Start();
  // One kill of the two needed. Unlike the blast test above, time keeps its normal speed, because
  // the level goes on.
  Level::bammHit = 1;
  Frames(1);
  EXPECT_EQ(level.killCount, 1);
  EXPECT_FALSE(level.lastTarget);
  EXPECT_TRUE(level.inGame);
  EXPECT_FLOAT_EQ(world_.GetTime().TimeScale(), 1.0f);
}

TEST_F(LevelHitsTest, ATargetKillLeavesItsSplatOnTheBodyAndTheDetachedPartGrownUnlessItWasTheLast) {
  Level& level = Start();
  ShootAndLand(level, Chest(kNear));
  EXPECT_FLOAT_EQ(level.shakeDuration, 0.15f);
  EXPECT_NE(world_.Find("CharHolder_Parant/Near/Body/Splat"), nullptr) << "the splat sticks to the body";
  EXPECT_EQ(KeptPartScales(), std::vector<float>{3.0f}) << "left in the world, grown";

  ShootAndLand(level, Chest(kFar));
  EXPECT_FLOAT_EQ(level.shakeDuration, 0.15f) << "set, though the last kill's camera no longer shakes";
  // Oldest first, so the 3.0 is the first kill's part and the 0.5 is the last kill's, still at the
  // size Start gave it.
  EXPECT_EQ(KeptPartScales(), (std::vector<float>{3.0f, 0.5f})) << "the last kill's keeps its size";
}

TEST_F(LevelHitsTest, AKillMarksTheGroundTheLastAlsoSplashesTheLensAndTheWinClearsTheLastKillsMarks) {
  // One unit thick and centred at -0.5, which puts the top face at height 0, where the targets
  // stand.
  const json ground = {{"name", "Ground"},
                       {"position", {0, -0.5, 0}},
                       {"scale", {60, 1, 60}},
                       {"components", {{{"type", "BoxCollider"}}}}};
  Level& level = Start(json::object(), json::array({ground}));
  platform::GameObject& lens = world_.CreateObject("Lens", &level.cam->GetTransform());
  MarksOnCam& splats = lens.AddComponent<MarksOnCam>();
  // The anchors are made by hand because the lens is built here and not loaded from a scene. Their
  // number matches the 20 splats expected after the last kill.
  for (int index = 0; index < 20; ++index) {
    splats.marks.emplace_back(world_.CreateObject("Anchor", &lens.GetTransform()));
  }
  // The holder need not exist before the first mark is laid, so a missing one counts as no marks.
  const auto marksOnGround = [this] {
    const platform::Transform* holder = world_.Find("Ground/Marks holder") ? &Object("Ground/Marks holder").GetTransform()
                                                                           : nullptr;
    return holder != nullptr ? holder->ChildCount() : 0;
  };
  const auto splatsOnLens = [&splats] {
    int count = 0;
    for (const auto& anchor : splats.marks) count += anchor ? anchor->GetTransform().ChildCount() : 0;
    return count;
  };

  ShootAndLand(level, Chest(kNear));
  const int afterFirst = marksOnGround();
  EXPECT_GT(afterFirst, 0) << "blood on the ground before the target";
  EXPECT_EQ(splatsOnLens(), 0) << "not the last kill";

  ShootAndLand(level, Chest(kFar));
  EXPECT_GT(marksOnGround(), afterFirst);
  EXPECT_EQ(splatsOnLens(), 20);

  Seconds(3.2);
  // The last kill's marks go as the view is rebuilt; a level's environment takes the rest with it, but this
  // ground is none, so the first kill's stay.
  EXPECT_EQ(marksOnGround(), afterFirst);
  EXPECT_EQ(lens.GetTransform().ChildCount(), 0);
}

TEST_F(LevelHitsTest, AMissOnAStretchedGroundLaysItsBulletHoleFlatAndRound) {
  // The parent is scaled 60 by 1 by 60, so a hole attached without correction would be stretched
  // sixty times across the ground and not at all in height.
  const json spit = {{"prefab", "spit_point"}};
  const json ground = {{"name", "Ground"},
                       {"position", {0, -0.5, 0}},
                       {"scale", {60, 1, 60}},
                       {"components", {{{"type", "BoxCollider"}}}}};
  Level& level = Start({{"spitPointTemplates", {spit, spit, spit}}}, json::array({ground}));
  ShootAndLand(level, {0.0f, 0.0f, -12.0f});

  const platform::GameObject* hole = world_.Find("Ground/Marks holder/Spit point/Hole/Hole");
  ASSERT_NE(hole, nullptr) << "the splat sticks to the ground";
  // The columns of the upper 3x3 part are the object's axes in world space, and their lengths are
  // its world scale with every parent's scale included.
  const glm::mat3 axes(hole->GetTransform().LocalToWorldMatrix());
  std::vector<float> sizes{glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
  // Sorted so that the check does not depend on which local axis is the thin one.
  std::sort(sizes.begin(), sizes.end());
  EXPECT_NEAR(sizes[0], 0.01f, 1e-4f) << "thin";
  EXPECT_NEAR(sizes[1], 0.055f, 1e-4f) << "and round, as authored";
  EXPECT_NEAR(sizes[2], 0.055f, 1e-4f);
  EXPECT_NEAR(hole->GetTransform().Position().y, 0.006f, 1e-3f) << "just above the ground";
}

TEST_F(LevelHitsTest, TheHitPointIsTheOriginUntilATargetHitHasLanded) {
  Level& level = Start();
  ShootAndLand(level, kWall);
  EXPECT_EQ(level.ReturnHitPoint(), glm::vec3(0.0f)) << "a wall is not a target";
  Shoot(level, Chest(kNear));
  EXPECT_EQ(level.ReturnHitPoint(), glm::vec3(0.0f)) << "not before the bullet lands";
  UntilArrival(level);
  EXPECT_EQ(level.ReturnHitPoint(), level.hitPoint);
  EXPECT_NEAR(level.ReturnHitPoint().z, kNear.z, 0.5f);
  EXPECT_EQ(level.ReturnHit().collider, level.hitChar.collider);
}

TEST_F(LevelHitsTest, AHeadShotShowsItsCaptionAndASecondKillSoonAfterADoubleKill) {
  // Quick bullets, so that the second kill lands inside the streak's window.
  Level& level = Start({{"bulletSpeed", 2.0}});
  const glm::vec3 head =
      world_.Find("CharHolder_Parant/Near/Body/Head/Hypercasual_char_Head")->GetTransform().Position();
  ShootAndLand(level, head);
  EXPECT_EQ(CaptionsShown("headSHot"), 1);
  EXPECT_EQ(CaptionsShown("doubleHit"), 0) << "one kill is no streak";

  ShootAndLand(level, Chest(kFar));
  EXPECT_EQ(CaptionsShown("headSHot"), 1) << "the body kill shows none of its own";
  EXPECT_EQ(CaptionsShown("doubleHit"), 1);
}

TEST_F(LevelHitsTest, OneCaptionAFrameForTheBlastsAndOneForTheLoads) {
  // Two blast deaths and one load death make three kills. With four needed, the level stays in
  // play and no win starts in the same frame.
  Start({{"charToKill", 4}});
  Level::explosionHit = 2;
  Level::bammHit = 1;
  Frames(1);
  EXPECT_EQ(CaptionsShown("explosion"), 1);
  EXPECT_EQ(CaptionsShown("bamm"), 1);
  EXPECT_EQ(CaptionsShown("doubleHit"), 0) << "the streaks are the shots' own";
}

// A shot prop: its root holds the broken form (child 0, hidden) and the
// intact one (child 1), whose child is the collider the shot strikes.
json Prop(const std::string& name, const std::string& tag, glm::vec3 at) {
  // The tag is on the collider's own object and not on the prop's root, because that is the object
  // the shot strikes.
  const json collider = {
      {"name", "Shell"}, {"tag", tag}, {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}};
  return {{"name", name},
          {"position", {at.x, at.y, at.z}},
          {"children", {{{"name", "Broken"}, {"active", false}}, {{"name", "Intact"}, {"children", {collider}}}}}};
}

// The HUD's coin burst: coins spring at the middle and fly to the counter.
json CoinBurst() {
  // The paths inside the burst are full scene paths, so each gets the root's name in front.
  // Renaming the root means changing this prefix too.
  const auto ref = [](const std::string& path) { return json{{"ref", "Coin HUD/" + path}}; };
  return {{"name", "Coin HUD"},
          {"components",
           {{{"type", "CoinsAnim"}, {"_coin", ref("Coin")}, {"_startPos", ref("Burst")}, {"_endPos", ref("Counter")}}}},
          {"children",
           {{{"name", "Burst"}},
            {{"name", "Counter"}, {"position", {400, 800, 0}}},
            {{"name", "Coin"}, {"active", false}, {"components", {{{"type", "Image"}}}}}}}};
}

constexpr glm::vec3 kProp{-2.0f, 1.0f, 0.0f};

// What one tag should lead to. breaks stands for both halves of the swap: the broken form shown
// and the intact one hidden, or the reverse.
struct PropCase {
  const char* tag;
  int coins;
  bool breaks;
  platform::HapticKind haptic;
};

class LevelPropShotTest : public LevelHitsTest, public testing::WithParamInterface<PropCase> {};

TEST_P(LevelPropShotTest, AShotPropPaysOrBurstsAsItsTagSays) {
  // The balance is static and survives from one test to the next. From zero, the final value is
  // exactly what this prop paid.
  MainMenu::money = 0;
  Level& level = StartLevel(json::object(), {Prop("Prop", GetParam().tag, kProp), CoinBurst()});
  ShootAndLand(level, kProp);
  EXPECT_EQ(Shown("Prop/Broken"), GetParam().breaks);
  EXPECT_EQ(Shown("Prop/Intact"), !GetParam().breaks);
  ASSERT_FALSE(platform::Haptics::Of(world_).Requests().empty());
  EXPECT_EQ(platform::Haptics::Of(world_).Requests().back().kind, GetParam().haptic);
  EXPECT_EQ(level.bulletCount, 1);
  // Time for the coins to reach the counter, as the balance is read only after their flight.
  Seconds(3.0);
  EXPECT_EQ(MainMenu::money, GetParam().coins);
  EXPECT_EQ(level.rewardTotal, 0) << "the coins are not a kill's reward";
}

// The tag becomes part of the test's name, so each must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Tags, LevelPropShotTest,
                         testing::Values(PropCase{"Money", 50, true, platform::HapticKind::HeavyImpact},
                                         PropCase{"Color", 0, true, platform::HapticKind::HeavyImpact},
                                         PropCase{"Untagged", 0, false, platform::HapticKind::MediumImpact}),
                         [](const testing::TestParamInfo<PropCase>& prop) { return std::string(prop.param.tag); });

TEST_F(LevelHitsTest, AShotReleasePointDropsItsLoadWhoseKillCountsTheFrameAfterWithItsCaption) {
  constexpr float kHook = 6.2f;
  Level& level = Start(json::object(),
                       {{{"prefab", "hanging_load"}, {"name", "Crane load"}, {"position", {kNear.x, kHook, kNear.z}}}});
  // The release point hangs 1.1 below the hook, at 6.2 - 1.1 = 5.1, straight above the near
  // target, so the load falls onto it.
  ShootAndLand(level, {kNear.x, kHook - 1.1f, kNear.z});
  EXPECT_EQ(world_.Find("Crane load/Release point"), nullptr) << "the rope is gone";
  EXPECT_EQ(platform::Haptics::Of(world_).Requests().back().kind, platform::HapticKind::HeavyImpact);
  EXPECT_EQ(level.bulletCount, 1);

  const Enemy& foreman = TargetNamed("Near");
  for (int frame = 0; frame < 180 && foreman.Alive(); ++frame) Frames(1);
  ASSERT_FALSE(foreman.Alive()) << "the load never landed on the target";
  // The load's kill reaches the level through a counter that is read once a frame, so one more
  // frame is needed after the death before killCount shows it.
  Frames(1);
  EXPECT_EQ(level.killCount, 1);
  EXPECT_EQ(CaptionsShown("bamm"), 1);
  EXPECT_EQ(level.rewardTotal, 0);
}

TEST_F(LevelHitsTest, ATargetShotThatABlastKillsBeforeTheBulletLandsCountsOnce) {
  Level& level = Start({{"ammoCount", 2}});
  Shoot(level, Chest(kFar));
  ASSERT_EQ(level.killCount, 1) << "counted as the shot is fired";
  // Kills the very target the bullet is flying to. With the other death below, two reports come on
  // top of the kill counted at the shot, and the total must be 2 and not 3.
  TargetNamed("Far").bamm();
  Level::explosionHit = 1;  // and another target's blast death in the same frame
  Frames(1);
  EXPECT_EQ(level.killCount, 2) << "the shot target's own report is not a second kill";
  UntilArrival(level);
  EXPECT_EQ(analyticstest::EventCount(world_, "level_finish"), 1);
  EXPECT_EQ(analyticstest::LastEventParameters(world_, "level_finish")["result"], "win");
}

}  // namespace
