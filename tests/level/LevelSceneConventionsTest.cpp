// Every level scene the game ships is wired the way the level controller
// relies on: the fade plane first under the camera, five icons of each kind
// with the kill mark at child 2, the end screens' groups, one cross-hair per
// weapon.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/CameraCircleFade.h"
#include "level/Level.h"
#include "level/MoveCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameTest.h"

namespace {

std::vector<std::string> LevelScenes() {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(SNIPER_ASSET_DIR) / "scenes")) {
    const std::string name = file.path().stem().string();
    if (name.rfind("level", 0) == 0) names.push_back(name);
  }
  return names;
}

class LevelSceneConventionsTest : public gametest::GameSceneTest, public testing::WithParamInterface<std::string> {};

TEST_P(LevelSceneConventionsTest, TheControllerFindsEverythingWhereItLooks) {
  world_.LoadSceneNow(GetParam());
  world_.Frame(kFrame);
  const std::vector<Level*> levels = world_.FindAll<Level>();
  ASSERT_EQ(levels.size(), 1U) << "one level controller per level scene";
  const Level& level = *levels.front();
  ASSERT_TRUE(level.Enabled());

  platform::Transform& camera = level.cam->GetTransform();
  ASSERT_GT(camera.ChildCount(), 0);
  auto* plane = camera.GetChild(0).GetGameObject().GetComponent<platform::MeshRenderer>();
  ASSERT_NE(plane, nullptr) << "child 0 of the camera is the circle-fade plane";
  EXPECT_EQ(plane->GetMaterial()->Shader(), "circle_fade");
  EXPECT_TRUE(level.camFade);
  EXPECT_NE(level.cam->GetComponent<MoveCamera>(), nullptr);

  ASSERT_EQ(level.humansIcons.size(), 5U);
  ASSERT_EQ(level.bulletIcons.size(), 5U);
  for (const auto& icon : level.humansIcons) {
    ASSERT_TRUE(icon);
    EXPECT_GE(icon->GetTransform().ChildCount(), 3) << "a target icon's child 2 is its kill mark";
    EXPECT_EQ(icon->GetTransform().GetParent(), level.humansIcons[0]->GetTransform().GetParent());
  }
  for (const auto& icon : level.bulletIcons) ASSERT_TRUE(icon);
  ASSERT_NE(level.bulletIcons[0]->GetTransform().GetParent()->GetParent(), nullptr) << "the ammunition panel";
  EXPECT_LE(level.charToKill, Level::kIconSlots);
  EXPECT_LE(level.ammoCount, static_cast<float>(Level::kIconSlots));

  for (const auto* screen : {&level.gameUI, &level.winUI, &level.looseUI, &level.bonusBoxUI, &level.PlayButton}) {
    ASSERT_TRUE(*screen);
    EXPECT_NE((*screen)->GetComponent<platform::CanvasGroup>(), nullptr) << (*screen)->Name() << " has a canvas group";
  }
  const platform::Transform& play = level.PlayButton->GetTransform();
  ASSERT_GT(play.ChildCount(), 1);
  ASSERT_GT(play.GetChild(1).ChildCount(), 0);
  ASSERT_GT(play.GetChild(1).GetChild(0).ChildCount(), 0);
  EXPECT_NE(play.GetChild(1).GetChild(0).GetChild(0).GetGameObject().GetComponent<platform::Image>(), nullptr)
      << "the shop button's icon";

  EXPECT_EQ(level.crossHair.size(), level.weapons.size());
  EXPECT_TRUE(level.coins && level.coinsButton && level.levelTextWin && level.levelTextLose && level.rewardText);
  EXPECT_TRUE(level.sad1 && level.sad2 && level.zoomTimerImage && level.flash && level.winPart);
  EXPECT_NE(world_.Find("CharHolder_Parant"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSceneConventionsTest, testing::ValuesIn(LevelScenes()),
                         [](const testing::TestParamInfo<std::string>& scene) { return scene.param; });

}  // namespace
