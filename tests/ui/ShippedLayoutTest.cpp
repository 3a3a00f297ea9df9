// The shipped start screen, HUD and end screens laid out on phones of other
// shapes: every element on the screen, and no two blocks of one screen over
// each other.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameTest.h"

namespace {

struct Box {
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};

  [[nodiscard]] bool Empty() const noexcept { return min.x > max.x; }
  void Take(glm::vec2 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  [[nodiscard]] bool Overlaps(const Box& other) const noexcept {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

struct Shape {
  const char* name;
  glm::vec2 screen;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.screen.x << "x" << shape.screen.y; }

// What a block of a screen shows: the corners of every drawn element in it
// that is shown, leaving out backdrops that cover the whole screen.
void Gather(const platform::GameObject& object, glm::vec2 screen, Box& box) {
  if (!object.ActiveInHierarchy()) return;
  const auto* rect = object.GetComponent<platform::RectTransform>();
  const bool drawn = object.GetComponent<platform::Image>() != nullptr || object.GetComponent<platform::Text>() != nullptr;
  if (rect != nullptr && drawn) {
    Box element;
    for (const glm::vec2 corner : rect->ScreenCorners()) element.Take(corner);
    const bool backdrop = element.min.x <= 0.5f && element.min.y <= 0.5f && element.max.x >= screen.x - 0.5f &&
                          element.max.y >= screen.y - 0.5f;
    if (!backdrop) {
      box.Take(element.min);
      box.Take(element.max);
    }
  }
  for (const platform::Transform* child : object.GetTransform().Children()) Gather(child->GetGameObject(), screen, box);
}

class ShippedLayoutTest : public gametest::GameSceneTest, public testing::WithParamInterface<Shape> {
 protected:
  // Loads the scene on the screen of this shape and plays it for a frame, so
  // that the layout helpers have done their work.
  void Load(const std::string& scene) {
    world_.GetInput().SetScreenSize(GetParam().screen);
    world_.LoadSceneNow(scene);
    Frames(1);
  }

  // Each named block is wholly on the screen, and none lies over another.
  void ExpectLaidOut(const std::vector<std::string>& blocks) {
    const glm::vec2 screen = GetParam().screen;
    std::vector<Box> boxes;
    for (const std::string& path : blocks) {
      const platform::GameObject* block = world_.Find(path);
      ASSERT_NE(block, nullptr) << path << " is not shown";
      Box box;
      Gather(*block, screen, box);
      ASSERT_FALSE(box.Empty()) << path << " shows nothing";
      EXPECT_TRUE(box.min.x >= -0.5f && box.min.y >= -0.5f && box.max.x <= screen.x + 0.5f &&
                  box.max.y <= screen.y + 0.5f)
          << path << " reaches (" << box.min.x << ", " << box.min.y << ")-(" << box.max.x << ", " << box.max.y
          << ") on a " << screen.x << "x" << screen.y << " screen";
      for (std::size_t other = 0; other < boxes.size(); ++other) {
        EXPECT_FALSE(box.Overlaps(boxes[other])) << path << " lies over " << blocks[other];
      }
      boxes.push_back(box);
    }
  }

  // A screen of the level HUD shown as the level shows it.
  void Show(const std::string& path) {
    world_.Find("Level/Level canvas")->GetTransform().Find(path)->GetGameObject().SetActive(true);
    Frames(1);
  }
};

TEST_P(ShippedLayoutTest, TheStartScreen) {
  Load("start");
  const std::string screen = "Start canvas/Start screen/";
  ExpectLaidOut({screen + "Title panel", screen + "Coins panel", screen + "Start button", screen + "Vibration toggle",
                 screen + "Comfort button", screen + "Sound toggle"});
}

TEST_P(ShippedLayoutTest, TheOpenComfortPanel) {
  Load("start");
  world_.Find("Comfort canvas")->GetTransform().Find("Comfort panel")->GetGameObject().SetActive(true);
  Frames(1);
  const std::string card = "Comfort canvas/Comfort panel/Comfort card/";
  ExpectLaidOut({card + "Comfort title", card + "Reduced motion", card + "Colour-blind markers", card + "Close button"});
}

TEST_P(ShippedLayoutTest, TheHudWithTheFirstLevelsHint) {
  Load("level1");
  const std::string hud = "Level/Level canvas/gameUI/";
  // A level with the most targets shows every icon of the row.
  for (platform::Transform* icon : world_.Find(hud + "Target icons")->GetTransform().Children()) {
    icon->GetGameObject().SetActive(true);
  }
  ExpectLaidOut({hud + "Target icons", hud + "Ammo panel", hud + "Coins panel", hud + "Vibration button",
                 hud + "Sound button", hud + "Shot timer", hud + "Restart button", "Level/Level canvas/Level banner",
                 "Level/Level canvas/Tutorial/Caption panel"});
}

TEST_P(ShippedLayoutTest, TheWinScreen) {
  Load("level1");
  Show("winUI");
  Show("PlayButton");
  const std::string win = "Level/Level canvas/winUI/";
  const std::string next = "Level/Level canvas/PlayButton/";
  ExpectLaidOut({win + "Coins button", win + "levelTextWin", win + "Win caption", win + "Reward panel",
                 next + "Next level button", next + "Shop button"});
}

// The shop open over the next-level group, as its button leaves it: the weapon row, the tabs and the mask tab, beside
// the HUD's corner buttons that stay up with it.
TEST_P(ShippedLayoutTest, TheOpenShop) {
  Load("level1");
  Show("PlayButton");
  Show("Shop panel/Shop switch/Container");
  Show("Shop panel/Mask menu/Container");
  const std::string canvas = "Level/Level canvas/";
  const std::string shop = canvas + "Shop panel/";
  ExpectLaidOut({shop + "Shop switch/Container/Weapon menu", shop + "Shop switch/Container/Tab strip",
                 shop + "Mask menu/Container", canvas + "PlayButton/Next level button",
                 canvas + "PlayButton/Shop button", canvas + "gameUI/Coins panel", canvas + "gameUI/Vibration button",
                 canvas + "gameUI/Sound button"});
}

// The bonus box as a win leaves it, x2 offered, beside the win screen's captions.
TEST_P(ShippedLayoutTest, TheBonusBox) {
  Load("level1");
  Show("winUI");
  Show("bonusBoxUI");
  Show("bonusBoxUI/x2 button");
  const std::string canvas = "Level/Level canvas/";
  ExpectLaidOut({canvas + "winUI/levelTextWin", canvas + "winUI/Win caption", canvas + "winUI/Reward panel",
                 canvas + "bonusBoxUI/Bonus box", canvas + "bonusBoxUI/x2 button"});
}

TEST_P(ShippedLayoutTest, TheLoseScreen) {
  Load("level1");
  Show("looseUI");
  const std::string lose = "Level/Level canvas/looseUI/";
  ExpectLaidOut({lose + "levelTextLose", lose + "Lose caption", lose + "Lose reason", lose + "sad1", lose + "Retry button"});
}

INSTANTIATE_TEST_SUITE_P(Phones, ShippedLayoutTest,
                         testing::Values(Shape{"Portrait9x16", {1080.0f, 1920.0f}},
                                         Shape{"Tall9x19_5", {1080.0f, 2340.0f}},
                                         Shape{"Wide3x4", {1440.0f, 1920.0f}}),
                         [](const testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
