// The shipped HUD tells the player the truth as they play: zooming puts the
// scope on the view, with the rifle out of its way and the shot timer round
// the cross-hair; a target a barrel or a falling load kills is crossed off as
// a shot one is; a fired bullet looks spent; and the lose screen says why the
// level was lost.

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "actors/Enemy.h"
#include "app/Script.h"
#include "app/ScriptAim.h"
#include "app/ScriptPlayer.h"
#include "level/Level.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"
#include "support/OffscreenDrawing.h"
#include "ui/BulletIcon.h"
#include "ui/ScopeView.h"

namespace {

using nlohmann::json;

// Path prefix for the parts of the game HUD inside the shipped level prefab.
const std::string kHud = "Level/Level canvas/gameUI/";

// Between this limit and the one in Light lies a wide band that is neither, so a mid-grey pixel
// fails both checks and cannot pass for an outline or an arm.
bool NearBlack(platform::Color pixel) { return pixel.r < 0.08f && pixel.g < 0.08f && pixel.b < 0.08f; }
bool Light(platform::Color pixel) { return pixel.r > 0.8f && pixel.g > 0.8f && pixel.b > 0.8f; }

// Plays shipped scenes through a scripted finger, so that aiming, zooming and firing run as they
// do for a player. The tests then compare what the HUD shows with what the level's own fields say.
class LevelHudTest : public gametest::GameSceneTest {
 protected:
  // The world holds a pointer to script_, which is destroyed before the base class and its world.
  // Clearing the pointer here keeps the world from reaching a script that is already gone.
  ~LevelHudTest() override { world_.SetInputSource(nullptr); }

  // Plays a finger's script for at most `limit` seconds, calling `eachFrame` after every frame.
  void Play(const std::string& script, double limit, const std::function<void()>& eachFrame = [] {}) {
    // The order matters: the player is built in place, then given its aim handler, and only then
    // handed to the world, so the first frame can already carry out an aim event.
    script_.emplace(app::Script::Parse(json::parse(script), "hud.json"), log_);
    script_->SetActionHandler(app::ScriptEvent::Kind::Aim, std::make_unique<app::ScriptAim>(world_));
    world_.SetInputSource(&*script_);
    // Runs all the frames that fit in the limit and does not stop when the script ends, so the
    // level has time to finish what the finger started.
    for (int frame = 0; frame < static_cast<int>(limit / kFrame); ++frame) {
      Frames(1);
      eachFrame();
    }
  }

  // A wrong path throws with its name in the message, so the test fails on that path and not on a
  // null pointer.
  platform::GameObject& Object(const std::string& path) {
    platform::GameObject* object = world_.Find(path);
    if (object == nullptr) throw std::runtime_error(path + " is not in the scene, or not shown");
    return *object;
  }

  [[nodiscard]] bool KillMarkShown(const Enemy& target) {
    const Level& level = *world_.FindFirst<Level>();
    // The target's charID is the index of its icon, and at() throws if there is no such icon. An
    // icon without the mark's child gives null, which counts as not shown.
    const platform::Transform* mark =
        child::kKillMark.Walk(level.humansIcons.at(static_cast<std::size_t>(target.charID))->GetTransform());
    return mark != nullptr && mark->GetGameObject().ActiveSelf();
  }

  std::optional<app::ScriptPlayer> script_;
};

TEST_F(LevelHudTest, ZoomingPutsTheScopeOnTheViewWithTheRifleOutOfItsWayAndTakesThemOffAfterTheShot) {
  Level& level = StartLevel("level1");
  ScopeView& scope = *Object(kHud + "Scope").GetComponent<ScopeView>();
  const platform::Transform& crossHairs = Object(kHud + "Cross-hairs").GetTransform();
  const platform::Transform& rifle = level.weaponHolder->GetTransform();
  const platform::Image& timer = *level.zoomTimerImage;
  // Copied by value, because the rifle moves during the zoom and is compared with this twice: once
  // while lowered and once when back in place.
  const glm::vec3 rifleAtRest = rifle.LocalPosition();
  EXPECT_FLOAT_EQ(scope.Shown(), 0.0f);

  testsupport::OffscreenDrawing drawing;
  ASSERT_TRUE(drawing.Ready());
  std::optional<platform::PixelImage> zoomed;
  float timerFill = 0.0f;
  float zoomWhenDrawn = 0.0f;
  Play(R"({"events": [{"aim": "Enemy"}]})", 4.0, [&] {
    // Waits for the first frame at which the zoom has reached 1.5 and does its work only then.
    // Once zoomed holds a picture, the later frames are skipped.
    if (zoomed || Level::zoomValue < 1.5f) return;
    EXPECT_FLOAT_EQ(scope.Shown(), 1.0f);
    EXPECT_FLOAT_EQ(crossHairs.LocalScale().x, scope.crossHairScale);
    EXPECT_LT(rifle.LocalPosition().y, rifleAtRest.y - 0.4f) << "the rifle drops out of the scope's way";
    zoomWhenDrawn = Level::zoomValue;
    timerFill = timer.FillAmount();
    zoomed = drawing.Draw(world_);
  });
  ASSERT_TRUE(zoomed) << "the view never zoomed in";
  // The fill is the zoom minus one, so a picture taken at zoom 1.5 has a half-filled timer. Both
  // values were stored in the same frame as the picture, as the zoom goes on changing afterwards.
  EXPECT_NEAR(timerFill, zoomWhenDrawn - 1.0f, 1e-4f) << "the shot timer fills over the zoom's second unit";

  // The screen is 1080x1920; the scope's window is 1000 across at its centre.
  const glm::ivec2 centre(540, 960);
  // All three points lie outside the window's radius of 500. The nearest, (540, 300), is 960 - 300
  // = 660 pixels from the centre.
  for (const glm::ivec2 corner : {glm::ivec2(10, 10), glm::ivec2(1070, 1910), glm::ivec2(540, 300)}) {
    EXPECT_TRUE(NearBlack(zoomed->At(corner.x, corner.y))) << "the dark round the scope, at " << corner.x << ", " << corner.y;
  }
  // 106 pixels along each axis is about 150 from the centre, well inside the window and off the
  // cross-hair's upright and level arms.
  EXPECT_FALSE(NearBlack(zoomed->At(centre.x + 106, centre.y + 106))) << "the view through the scope";
  // The rifle's cross-hair, grown: a light arm above the centre, dark-edged either side.
  const int armAt = centre.y + 125;
  EXPECT_TRUE(Light(zoomed->At(centre.x, armAt)));
  EXPECT_TRUE(NearBlack(zoomed->At(centre.x + 12, armAt)) && NearBlack(zoomed->At(centre.x - 12, armAt)))
      << "the arm's outline";

  // The shot has been fired by now; this is the time for the zoom to run back before the HUD is
  // compared with its resting state.
  Seconds(3.0);
  EXPECT_FLOAT_EQ(scope.Shown(), 0.0f) << "the scope comes off once the zoom is undone";
  EXPECT_FLOAT_EQ(crossHairs.LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(rifle.LocalPosition().y, rifleAtRest.y);
}

// Every weapon's cross-hair reads over dark clothes and bright walls alike: its
// arms and rings light, each edged in a dark outline, and its centre dot too.
TEST_F(LevelHudTest, EveryWeaponsCrossHairIsLightEdgedInDark) {
  const Level& level = StartLevel("level1");
  ASSERT_EQ(level.crossHair.size(), level.weapons.size());
  // The usual weights for perceived brightness, which add up to 1, so white gives 1 and black 0.
  // Green counts most, as the eye is most sensitive to it.
  const auto luminance = [](platform::Color colour) { return 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b; };
  for (const auto& crossHair : level.crossHair) {
    const platform::GameObject& hair = crossHair->GetGameObject();
    const std::vector<platform::Image*> parts = hair.GetComponentsInChildren<platform::Image>(true);
    // Guards the loop below: a cross-hair with a single image would leave its arms and rings
    // unchecked.
    ASSERT_GT(parts.size(), 1u) << hair.Name();
    for (const platform::Image* part : parts) {
      const std::string where = hair.Name() + "/" + part->GetGameObject().Name();
      EXPECT_GT(part->outlineWidth, 0.0f) << where;
      EXPECT_LT(luminance(part->outlineColor), 0.1f) << where;
      EXPECT_GT(part->outlineColor.a, 0.8f) << where;
      // The cross-hair's own image need not be light, but it still has to pass the outline checks
      // above.
      if (part != crossHair.Get()) {
        EXPECT_GT(luminance(part->GetColor()), 0.6f) << where << " is not light";
      }
    }
  }
}

// One prop shot in a shipped level, with the targets it should kill and those it should leave. The
// size of killed is also the expected killCount, so every target the prop takes must be listed.
struct PropKill {
  const char* name;
  const char* scene;
  // What the finger shoots: the prop, not a target.
  const char* prop;
  std::vector<std::string> killed;
  std::vector<std::string> spared;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter, so a
// failure shows the case's name.
void PrintTo(const PropKill& kill, std::ostream* out) { *out << kill.name; }

class PropKillTest : public LevelHudTest, public testing::WithParamInterface<PropKill> {};

TEST_P(PropKillTest, CrossesOffEachTargetThePropTookAndTheBulletFiredLooksSpent) {
  const PropKill& kill = GetParam();
  Level& level = StartLevel(kill.scene);
  // A single aim event at the prop fires one bullet. Eight seconds leave time for the flight, the
  // blast or the fall, and the kills that follow.
  Play(json{{"events", {{{"aim", kill.prop}}}}}.dump(), 8.0);

  for (const std::string& name : kill.killed) {
    const Enemy& target = *Object("CharHolder_Parant/" + name).GetComponent<Enemy>();
    ASSERT_FALSE(target.Alive()) << name;
    EXPECT_TRUE(KillMarkShown(target)) << name;
  }
  for (const std::string& name : kill.spared) {
    EXPECT_FALSE(KillMarkShown(*Object("CharHolder_Parant/" + name).GetComponent<Enemy>())) << name << " still stands";
  }
  EXPECT_EQ(level.killCount, static_cast<int>(kill.killed.size()));

  EXPECT_EQ(level.bulletCount, 1);
  for (int slot = 0; slot < static_cast<int>(level.ammoCount); ++slot) {
    const platform::GameObject& icon = level.bulletIcons.at(static_cast<std::size_t>(slot))->GetGameObject();
    // Bullets are spent from the first slot, so after one shot slot 0 alone is used up and the
    // others must look untouched.
    const bool spent = slot == 0;
    EXPECT_EQ(icon.GetComponent<BulletIcon>()->Spent(), spent) << "bullet " << slot;
    EXPECT_EQ(icon.GetTransform().Find("Bullet tip")->GetGameObject().ActiveSelf(), !spent) << "bullet " << slot;
    EXPECT_FLOAT_EQ(icon.GetComponent<platform::CanvasGroup>()->Alpha(), spent ? 0.35f : 1.0f) << "bullet " << slot;
  }
}

// The barrel takes both guards and spares the patrol, for a killCount of 2. The crane load takes
// the foreman alone, for 1.
INSTANTIATE_TEST_SUITE_P(
    ShippedProps, PropKillTest,
    testing::Values(PropKill{"Level2sFuelBarrel", "level2", "Environment/Fuel store/Barrel left/Intact/Drum",
                             {"Guard fuel left", "Guard fuel right"}, {"Patrol"}},
                    PropKill{"Level3sCraneLoad", "level3", "Environment/Crane load/Release point", {"Foreman"},
                             {"Lookout", "Runner"}}),
    [](const testing::TestParamInfo<PropKill>& kill) { return std::string(kill.param.name); });

// One way to lose a level that has a single target and a single bullet, with the reason the screen
// should give. The zoom volume and the aim differ because one case shoots a character and the
// other a bare wall.
struct LossCase {
  const char* name;
  // What stands between the view and the one target.
  json inTheWay;
  // Where a zoom volume is, and the finger's aim: the player waits for the shot there.
  glm::vec3 zoomAt;
  float zoomRadius;
  const char* aim;
  const char* reason;
};

void PrintTo(const LossCase& loss, std::ostream* out) { *out << loss.name; }

class LoseScreenTest : public LevelHudTest, public testing::WithParamInterface<LossCase> {};

TEST_P(LoseScreenTest, SaysWhyUnderItsOwnCaptions) {
  // The target stands at z = 4 and the obstacles at z = 2, so the shot meets the obstacle first.
  const json target = {{"prefab", "target"}, {"name", "Target"}, {"position", {0, 0, 4}}};
  json characters = {{"name", std::string(object_name::kCharacters)}, {"children", {target}}};
  // With one bullet and one kill needed, the first landing decides the level, and a shot that
  // misses the target loses it.
  json scene = {{"objects",
                 {{{"prefab", "level"},
                   {"name", "Level"},
                   {"overrides", {{"", {{"components", {{"Level", {{"charToKill", 1}, {"ammoCount", 1}}}}}}}}}},
                  {{"name", "Numbers"}, {"components", {{{"type", "IntRandom"}}}}},
                  {{"name", "Zoom volume"},
                   {"tag", std::string(tag::kZoom)},
                   {"layer", layer::kZoom},
                   {"position", {GetParam().zoomAt.x, GetParam().zoomAt.y, GetParam().zoomAt.z}},
                   {"components",
                    {{{"type", "SphereCollider"}, {"radius", GetParam().zoomRadius}, {"isTrigger", true}}}}}}}};
  const json& inTheWay = GetParam().inTheWay;
  // A prefab here is a character and belongs under the characters' holder with the target.
  // Anything else, such as the wall, is plain scenery and becomes a root of the scene.
  if (inTheWay.contains("prefab")) {
    characters["children"].push_back(inTheWay);
  } else {
    scene["objects"].push_back(inTheWay);
  }
  // Added last because push_back stores a copy: a character put into the holder after this line
  // would not be in the scene.
  scene["objects"].push_back(characters);
  WriteScene("loss", scene.dump());
  StartLevel("loss");

  Play(json{{"events", {{{"aim", GetParam().aim}}}}}.dump(), 6.0);

  // Asserted first, so that a level that was never lost fails with this message and not with a
  // missing text object further down.
  ASSERT_NE(world_.Find("Level/Level canvas/looseUI"), nullptr) << "the lose screen is not up";
  EXPECT_EQ(Object("Level/Level canvas/looseUI/Lose reason").GetComponent<platform::Text>()->text, GetParam().reason);
  EXPECT_EQ(Object("Level/Level canvas/looseUI/Lose caption").GetComponent<platform::Text>()->text, "FAILED");
  EXPECT_THAT(Object("Level/Level canvas/looseUI/levelTextLose").GetComponent<platform::Text>()->text,
              testing::StartsWith("Level "));
}

// The wall's zoom volume has radius 4.5 around z = 4, so it reaches from -0.5 to 8.5 and its front
// lies ahead of the wall. Its centre, which the finger aims at, is behind the wall, so the bullet
// stops there.
INSTANTIATE_TEST_SUITE_P(
    Causes, LoseScreenTest,
    testing::Values(LossCase{"CivilianShot",
                             {{"prefab", "civilian"}, {"name", "Passer-by"}, {"position", {0, 0, 2}}},
                             {0, 1, 2},
                             1.5f,
                             "Citizen",
                             "A civilian was hit"},
                    LossCase{"LastBulletIntoAWall",
                             {{"name", "Wall"},
                              {"position", {0, 1.5, 2}},
                              {"components", {{{"type", "BoxCollider"}, {"size", {8, 6, 0.2}}}}}},
                             {0, 1, 4},
                             4.5f,
                             "Zoom volume",
                             "Out of bullets"}),
    [](const testing::TestParamInfo<LossCase>& loss) { return std::string(loss.param.name); });

}  // namespace
