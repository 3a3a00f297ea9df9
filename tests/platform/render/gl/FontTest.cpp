// The typeface labels are drawn with: a file that is not a font is refused
// with a message that says so; text of any size is drawn from one of a few
// bakes, scaled, so a label whose size is tweened bakes nothing new after the
// first few sizes.

#include "platform/render/gl/Font.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/render/RenderError.h"
#include "support/OffscreenDrawing.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

TEST(FontTest, AFileThatIsNoFontIsAClearError) {
  const testsupport::TemporaryDirectory folder;
  const auto file = folder.Write("fonts/DejaVuSans-Bold.ttf", "not a font");
  try {
    Font font(file);
    FAIL() << "a text file was read as a font";
  } catch (const RenderError& error) {
    EXPECT_NE(std::string(error.what()).find("cannot be read as a TrueType font"), std::string::npos);
  }
}

TEST(FontTest, TextIsDrawnFromTheSmallestBakeAtLeastAsLarge) {
  struct Case {
    int pixels;
    int baked;
  };
  for (const Case& c : {Case{1, 9}, Case{9, 9}, Case{10, 13}, Case{63, 64}, Case{64, 64}, Case{65, 96},
                        Case{96, 96}, Case{140, 144}, Case{145, 216}, Case{190, 216}, Case{216, 216}, Case{400, 216}}) {
    EXPECT_EQ(Font::BakedSize(c.pixels), c.baked) << c.pixels << " pixels";
  }
  // Never scaled down by more than half again, so edges stay crisp.
  for (int pixels = 9; pixels <= 216; ++pixels) {
    EXPECT_LE(Font::BakedSize(pixels), pixels * 3 / 2 + 1) << pixels << " pixels";
  }
}

class FontDrawingTest : public testing::Test {
 protected:
  testsupport::OffscreenDrawing drawing_;
};

TEST_F(FontDrawingTest, ASizeTweenBakesAFewAtlasesAndThenNoMore) {
  ASSERT_TRUE(drawing_.Ready());
  const auto file = Font::Find(nullptr);
  ASSERT_TRUE(file.has_value()) << "DejaVu Sans Bold is not installed";
  Font font(*file);
  // A caption popping in: every size from nothing to past its own, and back.
  for (int pixels = 1; pixels <= 160; ++pixels) static_cast<void>(font.Layout("LEVEL COMPLETE", pixels));
  const std::size_t bytes = font.AtlasBytes();
  EXPECT_EQ(font.AtlasCount(), 9u);
  EXPECT_LT(bytes, std::size_t{16} << 20);
  for (int pixels = 160; pixels >= 100; --pixels) static_cast<void>(font.Layout("LEVEL COMPLETE", pixels));
  EXPECT_EQ(font.AtlasBytes(), bytes);
  EXPECT_EQ(font.AtlasTexture(150), font.AtlasTexture(200));
}

TEST_F(FontDrawingTest, ScaledTextKeepsTheProportionsOfItsBake) {
  ASSERT_TRUE(drawing_.Ready());
  const auto file = Font::Find(nullptr);
  ASSERT_TRUE(file.has_value()) << "DejaVu Sans Bold is not installed";
  Font font(*file);
  const TextLine baked = font.Layout("Wg 17", 64).front();
  for (const int pixels : {48, 50, 60, 70}) {
    const float scale = static_cast<float>(pixels) / 64.0f;
    const TextLine scaled = font.Layout("Wg 17", pixels).front();
    ASSERT_EQ(scaled.glyphs.size(), baked.glyphs.size());
    EXPECT_NEAR(scaled.width, baked.width * scale, 0.01f * baked.width) << pixels << " pixels";
    for (std::size_t i = 0; i < baked.glyphs.size(); ++i) {
      // The bake at 64 snaps to whole pixels; the others are within one of its scaled corners.
      EXPECT_NEAR(scaled.glyphs[i].max.y - scaled.glyphs[i].min.y,
                  (baked.glyphs[i].max.y - baked.glyphs[i].min.y) * scale, 1.5f)
          << pixels << " pixels, glyph " << i;
    }
  }
}

}  // namespace
}  // namespace platform
