// The first level's hint, in the shipped levels: the arrow at the target, the
// caption that follows what the view rests on, and the hint going away when
// its lesson is over or on any other level.

#include "ui/Help.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "app/ScriptAim.h"
#include "app/ScriptPlayer.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Each path runs from a scene root down through its children. The lookups by these paths pass over
// hidden objects, so once the hint is hidden a search for kTutorial gives null, though the object
// still exists.
const std::string kTutorial = "Level/Level canvas/Tutorial";
const std::string kArrowHolder = kTutorial + "/Arrow canvas/Arrow holder";
const std::string kScope = "Level/Level canvas/gameUI/Scope";
const std::string kCaption = kTutorial + "/Caption panel/Caption";
const std::string kTarget = "CharHolder_Parant/Target street";
const std::string kMarker = "Tutorial arrow marker";

class HelpTest : public gametest::GameSceneTest {
 protected:
  // script_ belongs to this class and is destroyed before the base's world_. The world must let go
  // of it here, or it would keep a pointer to a player that is gone.
  ~HelpTest() override { world_.SetInputSource(nullptr); }

  // The shipped level as the player comes to it, with the stored level number given (none: never stored).
  void PlayLevel(const std::string& scene, std::optional<int> storedLevel) {
    // The level number goes in before the scene loads, so the level's first frame already sees it.
    // With nullopt the key is left unset, which the hint treats as the first level.
    if (storedLevel) world_.Store().SetInt(store_key::kLevelNumber, *storedLevel);
    world_.LoadSceneNow(scene);
    // Both handles are taken before the first frame runs, because that frame may already hide the
    // arrow or remove the whole hint.
    tutorial_ = world_.Find(kTutorial);
    arrowHolder_ = world_.Find(kArrowHolder);
    Frames(1);
  }

  // Kept from the level's start: the hint may be hidden since.
  [[nodiscard]] platform::GameObject* Tutorial() { return tutorial_.Get(); }
  // Needs a hint that is showing: the lookup result is dereferenced unchecked, so a caller that
  // may run past the hint's end looks for kTutorial first.
  [[nodiscard]] platform::Text& Caption() { return *world_.Find(kCaption)->GetComponent<platform::Text>(); }
  [[nodiscard]] platform::Camera& View() { return *world_.FindFirst<Level>()->cam; }

  void SkipIntro() {
    world_.FindFirst<Level>()->SkipCamAnim();
    Frames(1);
  }
  // The view turned to look at a point for a frame, the finger off the screen.
  void LookAt(glm::vec3 point) {
    // The hint works out its arrow and caption during a frame, so a turn of the camera shows in
    // them only after the frame that follows.
    View().GetTransform().LookAt(point);
    Frames(1);
  }

  // Plays an input script on the level, noting each frame's caption while the hint shows.
  std::vector<std::string> PlayNotingCaptions(const std::string& script, double limit) {
    // The player lives in a member, not a local, because the world goes on reading input from it
    // after this method returns.
    script_.emplace(app::Script::Parse(nlohmann::json::parse(script), "tutorial.json"), log_);
    script_->SetActionHandler(app::ScriptEvent::Kind::Aim, std::make_unique<app::ScriptAim>(world_));
    world_.SetInputSource(&*script_);
    std::vector<std::string> captions;
    // Stops at the script's end or at the limit, whichever comes first, so a script that never
    // finishes cannot hang the test. A limit of 40 seconds is about 2400 frames.
    for (int frame = 0; frame < static_cast<int>(limit / kFrame) && !script_->Finished(); ++frame) {
      Frames(1);
      const platform::GameObject* tutorial = world_.Find(kTutorial);
      // Once the hint is hidden there is no caption to find. The frame is skipped but the script
      // plays on to its end.
      if (tutorial == nullptr) continue;
      const std::string& caption = Caption().text;
      // Only changes are noted: frames reading aim, aim, zoom, zoom, aim give three entries, so
      // the list does not depend on how long each caption stayed.
      if (captions.empty() || captions.back() != caption) captions.push_back(caption);
    }
    return captions;
  }

  std::optional<app::ScriptPlayer> script_;
  platform::Handle<platform::GameObject> tutorial_;
  platform::Handle<platform::GameObject> arrowHolder_;
};

TEST_F(HelpTest, OnTheFirstLevelTheCaptionFollowsTheAimAndTheHintGoesWithTheFinalShot) {
  PlayLevel("level1", std::nullopt);
  const std::vector<std::string> captions =
      PlayNotingCaptions(R"({"events": [{"at": 6, "aim": "Enemy"}, {"aim": "Enemy"}, {"wait": 0.5}]})", 40.0);

  ASSERT_TRUE(Level::fire) << "both targets were shot";
  // Two aims in the script give two rounds of aim then zoom. A caption that flickered between them
  // would add entries and fail the match.
  EXPECT_THAT(captions, ElementsAre(Help::kTakeAim, Help::kZoomIn, Help::kTakeAim, Help::kZoomIn))
      << "the caption turns to zooming whenever the view rests on a target, and back in between";
  ASSERT_NE(Tutorial(), nullptr) << "the hint is hidden, not removed";
  EXPECT_FALSE(Tutorial()->ActiveInHierarchy()) << "the hint went with the final shot";
}

TEST_F(HelpTest, TheArrowSitsAtTheMarkerAndPointsAtTheTarget) {
  PlayLevel("level1", 1);
  SkipIntro();
  // The camera faces the target first, so the target and the marker near it project to usable
  // screen points.
  LookAt(world_.Find(kTarget)->GetTransform().Position());

  const platform::Camera& view = View();
  const glm::vec2 target = glm::vec2(view.WorldToScreenPoint(world_.Find(kTarget)->GetTransform().Position()));
  const glm::vec2 marker = glm::vec2(view.WorldToScreenPoint(world_.Find(kMarker)->GetTransform().Position()));
  const platform::RectFrame holder = world_.Find(kArrowHolder)->GetComponent<platform::RectTransform>()->ScreenFrame();
  // The holder's local origin mapped to the screen. It must lie within half a pixel of the marker
  // on each axis.
  const glm::vec2 at = holder.ToScreen({0.0f, 0.0f});
  EXPECT_NEAR(at.x, marker.x, 0.5f);
  EXPECT_NEAR(at.y, marker.y, 0.5f);
  // The arrow's tip lies along the holder's negative x. Mapping a point one unit that way and
  // subtracting the origin gives its screen direction, rotation included.
  const glm::vec2 pointing = glm::normalize(holder.ToScreen({-1.0f, 0.0f}) - at);
  // Both vectors have length one, so the dot product is the cosine of the angle between them;
  // above 0.999 means less than about 2.6 degrees apart.
  EXPECT_GT(glm::dot(pointing, glm::normalize(target - marker)), 0.999f) << "the arrow's tip faces the target";
}

TEST_F(HelpTest, TheArrowMovesOutAlongItsHolderAsTheScopeNarrows) {
  PlayLevel("level1", 1);
  SkipIntro();
  LookAt(world_.Find(kTarget)->GetTransform().Position());
  const struct {
    float fieldOfView;
    float offset;
  } cases[] = {{40.0f, 0.0f}, {20.0f, 50.0f}, {60.0f, 100.0f / 60.0f * 20.0f - 50.0f}};
  for (const auto& c : cases) {
    View().SetFieldOfView(c.fieldOfView);
    Frames(1);
    EXPECT_NEAR(world_.Find(kArrowHolder + "/Arrow")->GetTransform().LocalPosition().x, c.offset, 1e-3f)
        << "field of view " << c.fieldOfView;
  }
}

TEST_F(HelpTest, TheCaptionSaysWhatTheViewRestsOnAndKeepsItsTextOverTheSky) {
  PlayLevel("level1", 1);
  const glm::vec3 target = world_.Find(kTarget)->GetTransform().Position();
  const glm::vec3 from = View().GetTransform().Position();
  const struct {
    const char* name;
    glm::vec3 lookAt;
    const char* caption;
  } cases[] = {
      {"a target's zoom volume", target, Help::kZoomIn},
      {"the ground before it", glm::mix(from, target, 0.5f) + glm::vec3(0.0f, -4.0f, 0.0f), Help::kTakeAim},
      {"the sky", from + glm::vec3(0.0f, 100.0f, 1.0f), "unchanged"},
  };
  SkipIntro();
  for (const auto& c : cases) {
    View().GetTransform().LookAt(c.lookAt);
    // A marker text is written before each frame. The first two cases must overwrite it, which
    // proves the caption was set in this frame and not left from the case before; over the sky it
    // must survive.
    Caption().text = "unchanged";
    Frames(1);
    EXPECT_EQ(Caption().text, c.caption) << c.name;
  }
}

TEST_F(HelpTest, TheCaptionPulsesAndTheHintFadesWithTheHud) {
  const struct {
    float phase;
    float alpha;
  } pulse[] = {{0.0f, 100.0f / 255.0f}, {glm::half_pi<float>(), 1.0f}, {glm::pi<float>(), 100.0f / 255.0f}};
  // The phase is in radians: the caption is faint, at about 0.39, at 0 and at pi, and fully opaque
  // halfway between.
  for (const auto& p : pulse) EXPECT_NEAR(Help::CaptionAlpha(p.phase), p.alpha, 1e-3f) << "phase " << p.phase;

  PlayLevel("level1", 1);
  std::vector<float> alphas;
  // Sixty frames are one second, in which the pulse must come near both ends: below 0.5, just
  // above its faint value of 0.39, and above 0.95.
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    alphas.push_back(Caption().GetColor().a);
  }
  EXPECT_THAT(alphas, Contains(testing::Lt(0.5f)));
  EXPECT_THAT(alphas, Contains(testing::Gt(0.95f)));
  const auto& hud = *world_.Find("Level/Level canvas/gameUI")->GetComponent<platform::CanvasGroup>();
  EXPECT_EQ(Tutorial()->GetComponent<platform::CanvasGroup>()->Alpha(), hud.Alpha());
}

// The scope closes in about the target the arrow points at: the arrow goes
// under its dark round, and the caption, which says to hold, stays over it.
TEST_F(HelpTest, TheArrowIsDrawnUnderTheScopeAndTheCaptionOverIt) {
  PlayLevel("level1", 1);
  // Gives the place of the canvas that holds the element in the stacking order, where a lower
  // place is drawn further down.
  const auto stackPlace = [this](const std::string& path) {
    const platform::Canvas* canvas = world_.Find(path)->GetComponentInParent<platform::Canvas>();
    const std::vector<const platform::Canvas*> stacked = platform::EventSystem::Of(world_).StackedCanvases();
    return std::find(stacked.begin(), stacked.end(), canvas) - stacked.begin();
  };
  EXPECT_LT(stackPlace(kArrowHolder), stackPlace(kScope));
  // Scope and caption share one canvas, so the stacking order cannot tell them apart. The order of
  // that canvas's children decides, which the loop below looks up.
  EXPECT_EQ(stackPlace(kCaption), stackPlace(kScope));
  const platform::Transform& hud = world_.Find("Level/Level canvas")->GetTransform();
  int scopeAt = -1;
  int captionAt = -1;
  for (int index = 0; index < hud.ChildCount(); ++index) {
    const platform::Transform& part = hud.GetChild(index);
    // Finds which direct child of the canvas holds the scope, however deep it sits; a later child
    // is drawn over an earlier one.
    if (world_.Find(kScope)->GetTransform().IsChildOf(part)) scopeAt = index;
    if (world_.Find(kCaption)->GetTransform().IsChildOf(part)) captionAt = index;
  }
  EXPECT_LT(scopeAt, captionAt) << "the caption is drawn after the scope";
}

TEST_F(HelpTest, ALostLevelHidesTheArrowAndKeepsTheCaption) {
  PlayLevel("level1", 1);
  Level& level = *world_.FindFirst<Level>();
  level.SkipCamAnim();
  // The loss is set up without firing: the bullet count is raised to the ammunition count with no
  // target hit, and then the level is told to check itself.
  level.bulletCount = static_cast<int>(level.ammoCount);
  level.CheckCompleteLevel();
  Seconds(1.5);
  // The handle must still be live, since the arrow is to be hidden and not destroyed.
  ASSERT_TRUE(arrowHolder_);
  EXPECT_FALSE(arrowHolder_->ActiveInHierarchy());
  EXPECT_TRUE(Tutorial()->ActiveInHierarchy());
}

TEST_F(HelpTest, OnAnyOtherLevelTheHintIsGoneAfterItsFirstFrame) {
  PlayLevel("level2", 2);
  // Here the handle itself has gone null: on another level the hint is destroyed, while after a
  // final shot it is only hidden.
  EXPECT_EQ(Tutorial(), nullptr);
  EXPECT_FALSE(log_.Captured("tutorial:")) << "a level without the arrow's marks has nothing missing";
}

// Another level's scene played while the save says the first level (a save
// edited by hand): that scene has no arrow marks.
TEST_F(HelpTest, AFirstLevelWithoutTheArrowsMarksSaysSoAndHidesTheArrowButKeepsTheCaption) {
  // With no level number stored the hint takes this for the first level and stays, but level2 has
  // no target for its arrow.
  PlayLevel("level2", std::nullopt);
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_TRUE(log_.Captured("the Help has no helpTarget; the first level's arrow is not shown"));
  ASSERT_TRUE(arrowHolder_);
  EXPECT_FALSE(arrowHolder_->ActiveInHierarchy()) << "an arrow it cannot place would point at nothing";
  EXPECT_TRUE(Tutorial()->ActiveInHierarchy());
}

}  // namespace
