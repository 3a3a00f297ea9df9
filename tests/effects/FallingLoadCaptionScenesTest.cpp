// The falling-load caption pops up high in the view, where the sky is behind
// it: in every shipped level it stands out from that sky as well as text on
// a screen should from its background.

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "effects/wowText.h"
#include "level/Level.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/GameTest.h"
#include "support/ShippedAssets.h"

namespace {

// Readable text stands out from its background by this ratio of luminances at least.
constexpr double kReadableContrast = 4.5;

double Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const platform::Color& colour) {
  return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double Contrast(const platform::Color& a, const platform::Color& b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

class FallingLoadCaptionScenesTest : public gametest::GameSceneTest,
                                     public testing::WithParamInterface<std::string> {};

TEST_P(FallingLoadCaptionScenesTest, TheCaptionReadsAgainstTheSky) {
  world_.LoadSceneNow(GetParam());
  Frames(1);
  const Level* level = world_.FindFirst<Level>();
  ASSERT_NE(level, nullptr);
  const wowText* captions = world_.FindFirst<wowText>();
  ASSERT_NE(captions, nullptr);
  ASSERT_TRUE(captions->bammPref);
  const auto* text = captions->bammPref->GetComponent<platform::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "BAMM!");

  EXPECT_GE(Contrast(text->GetColor(), level->cam->ClearColor()), kReadableContrast);
}

INSTANTIATE_TEST_SUITE_P(Shipped, FallingLoadCaptionScenesTest, testing::ValuesIn(testsupport::ShippedLevelScenes()),
                         [](const testing::TestParamInfo<std::string>& scene) { return scene.param; });

}  // namespace
