#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "support/GameTest.h"

namespace shoptest {

// The shipped level 1 as the start screen starts it, from the store a test sets
// up, with its shop and bonus box pressed where a player presses them.
class ShopLevelTest : public gametest::FingerTest {
 protected:
  static constexpr const char* kCanvas = "Level/Level canvas/";

  Level& PlayLevelOne() {
    Level& level = FingerTest::PlayLevelOne();
    Seconds(0.5);
    return level;
  }

  // Wins the level and waits for the bonus box's buttons: a box short of full offers x2 at 1 s and no-thanks at 3 s.
  void Win(Level& level, double boxSeconds = 3.2) {
    level.killCount = level.charToKill;
    level.CheckCompleteLevel();
    Seconds(5.5 + boxSeconds);
  }

  // Wins, declines the bonus box and opens the shop with the next-level group's shop button.
  Level& OpenShopAfterAWin() {
    Level& level = PlayLevelOne();
    Win(level);
    Press("bonusBoxUI/No thanks button");
    Press("PlayButton/Shop button");
    return level;
  }

  // Taps a HUD element by its path under the level's canvas.
  void TapHud(const std::string& element) { Tap(kCanvas + element); }
  // Taps it, then lets its tweens and slides settle.
  void Press(const std::string& element, double settle = 0.3) {
    TapHud(element);
    Seconds(settle);
  }

  [[nodiscard]] platform::GameObject* Hud(const std::string& element) const { return world_.Find(kCanvas + element); }
  [[nodiscard]] bool Shown(const std::string& element) const {
    const platform::GameObject* object = Hud(element);
    return object != nullptr && object->ActiveInHierarchy();
  }
  [[nodiscard]] std::string Caption(const std::string& element) const {
    const platform::GameObject* object = Hud(element);
    return object != nullptr && object->GetComponent<platform::Text>() != nullptr
               ? object->GetComponent<platform::Text>()->text
               : "<no caption at " + element + ">";
  }
  [[nodiscard]] bool Drawing(const std::string& camera) const {
    const platform::GameObject* object = world_.Find("Level/Shop previews/" + camera);
    return object != nullptr && object->GetComponent<platform::Camera>()->IsActiveAndEnabled();
  }
  [[nodiscard]] std::string Stored(std::string_view key) const {
    const platform::KeyValueStore& store = world_.Store();
    if (!store.HasKey(key)) return "none";
    const std::string text = store.GetString(key);
    return text.empty() ? std::to_string(store.GetInt(key, 0)) : text;
  }
  platform::KeyValueStore& Store() { return world_.Store(); }
};

}  // namespace shoptest
