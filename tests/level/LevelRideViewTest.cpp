// The final shot's bullet-camera rides with the bullet over a clear view: the
// HUD, the rifle and the mask it carries leave the picture for the ride, the
// firing flash and the kill's captions still show, and the win screen brings
// back the coins and the buttons it shows over its backdrop.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "app/ScriptAim.h"
#include "app/ScriptPlayer.h"
#include "effects/wowText.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "support/GameTest.h"

namespace {

const std::string kHud = "Level/Level canvas/gameUI";

class LevelRideViewTest : public gametest::GameSceneTest {
 protected:
  ~LevelRideViewTest() override { world_.SetInputSource(nullptr); }

  // What shows of the HUD other than the flash and the kill's captions, by name; "" when nothing does.
  [[nodiscard]] std::string HudShowing(const Level& level) const {
    const platform::GameObject& hud = *world_.Find(kHud);
    const wowText& captions = *hud.GetComponent<wowText>();
    for (const platform::Transform* child : hud.GetTransform().Children()) {
      const platform::GameObject& part = child->GetGameObject();
      bool caption = false;
      for (const auto* pref : {&captions.headSHotPref, &captions.doubleHitPref, &captions.tripleHipPref,
                               &captions.explosionPref, &captions.bammPref}) {
        caption = caption || part.Name() == (*pref)->Name();
      }
      if (part.ActiveInHierarchy() && &part != &level.flash->GetGameObject() && !caption) return part.Name();
    }
    return "";
  }

  std::optional<app::ScriptPlayer> script_;
};

TEST_F(LevelRideViewTest, TheRideShowsNeitherHudNorRifleAndTheWinBringsTheCoinsBack) {
  world_.LoadSceneNow("level1");
  Level& level = *world_.FindFirst<Level>();
  const std::string script = R"({"events": [{"at": 6, "aim": "Enemy"}, {"aim": "Enemy"}]})";
  script_.emplace(app::Script::Parse(nlohmann::json::parse(script), "ride.json"), log_);
  script_->SetActionHandler(app::ScriptEvent::Kind::Aim, std::make_unique<app::ScriptAim>(world_));
  world_.SetInputSource(&*script_);

  int rideFrames = 0;
  for (int frame = 0; frame < static_cast<int>(40.0 / kFrame) && !level.Progress().over; ++frame) {
    Frames(1);
    if (!level.lastTarget || !level.Progress().bulletInFlight) continue;
    ++rideFrames;
    ASSERT_EQ(HudShowing(level), "") << "shows over the ride";
    ASSERT_FALSE(level.weaponHolder->ActiveInHierarchy()) << "the rifle shows over the ride";
    ASSERT_TRUE(level.flash->GetGameObject().ActiveInHierarchy()) << "the firing flash is part of the shot";
  }
  ASSERT_GT(rideFrames, 0) << "no final shot was fired";

  Seconds(5.0);
  EXPECT_TRUE(world_.Find(kHud + "/Coins panel") != nullptr) << "the win screen shows the coins";
  EXPECT_TRUE(world_.Find(kHud + "/Restart button") != nullptr);
  EXPECT_EQ(world_.Find(kHud + "/Target icons"), nullptr) << "the win hides the target icons";
}

}  // namespace
