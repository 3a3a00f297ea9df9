// The recording's numbers read back as exactly what was recorded, on every
// screen, and stay short where they can.

#include "app/RecordingFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace app {
namespace {

// Through the text, as the file holds it.
double ReadBack(const nlohmann::ordered_json& number) { return nlohmann::json::parse(number.dump()).get<double>(); }

// Floats of every size, drawn by their bits, plus the awkward ones.
std::vector<float> Floats() {
  // None of these is exempt from exact reading back, though 1/60, 1/3 and 0.1 have no exact binary
  // form and 16777217 (2^24 + 1) is already rounded to 16777216 when it becomes a float.
  std::vector<float> floats{0.0f, 1.0f / 60.0f, 1.0f / 3.0f, 0.1f, 1e-30f, 3.4e38f, 16777217.0f, 1080.0f};
  std::mt19937 bits(7);
  while (floats.size() < 5000) {
    // Random bits reach tiny and huge exponents and both signs alike, but some patterns are NaN or
    // infinity, which are skipped because JSON has no number for them.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    if (std::isfinite(value)) floats.push_back(value);
  }
  return floats;
}

TEST(RecordingFormatTest, AFloatReadsBackAsItself) {
  for (const float value : Floats()) {
    // The text holds a short decimal, so the double read from it may differ from the float; only
    // after narrowing must the two be equal.
    EXPECT_EQ(static_cast<float>(ReadBack(RecordingFormat::ExactNumber(value))), value) << value;
  }
  EXPECT_EQ(RecordingFormat::ExactNumber(1.0f / 60.0f).dump(), "0.016666668");
  EXPECT_EQ(RecordingFormat::ExactNumber(1920.0f).dump(), "1920");
}

TEST(RecordingFormatTest, APixelOfAnyScreenReadsBackAsThatPixel) {
  // A screen of no width leaves no ratio to scale by, and its pixels must still come back.
  const glm::vec2 screens[] = {{1080, 1920}, {540, 960}, {613, 1001}, {2160, 3840}, {1, 7}, {16384, 16383}, {0, 0}};
  std::mt19937 draws(11);
  for (const glm::vec2 screen : screens) {
    std::uniform_real_distribution<float> across(-10.0f, screen.x + 10.0f);
    for (int i = 0; i < 2000; ++i) {
      // Whole pixels 0 to 99 come first, then draws reaching 10 pixels past either edge.
      const float pixel = i < 100 ? static_cast<float>(i) : across(draws);
      const double reference = ReadBack(RecordingFormat::ReferencePixel(pixel, screen.x, 1080.0f));
      EXPECT_EQ(RecordingFormat::ScreenPixel(reference, screen.x, 1080.0f), pixel)
          << pixel << " on a screen " << screen.x << " wide";
    }
  }
}

TEST(RecordingFormatTest, PixelsAreWrittenShortWhereTheyCanBe) {
  // On a screen 540 wide the scale is 1080 / 540 = 2, so 612 becomes 1224.
  EXPECT_EQ(RecordingFormat::ReferencePixel(612.0f, 540.0f, 1080.0f).dump(), "1224");
  EXPECT_EQ(RecordingFormat::ReferencePixel(540.25f, 1080.0f, 1080.0f).dump(), "540.25");
  EXPECT_EQ(RecordingFormat::ReferencePixel(0.1f, 1080.0f, 1080.0f).dump(), "0.1");
}

TEST(RecordingFormatTest, EventNamesGoBothWays) {
  using Kind = platform::InputEvent::Kind;
  for (const Kind kind : {Kind::Press, Kind::Move, Kind::Lift, Kind::Key}) {
    EXPECT_EQ(RecordingFormat::EventKind(RecordingFormat::EventName(kind)), kind);
  }
  EXPECT_EQ(RecordingFormat::EventName(Kind::Press), "down");
  // An unknown name gives an empty optional, not an exception.
  EXPECT_EQ(RecordingFormat::EventKind("tap"), std::nullopt);
}

}  // namespace
}  // namespace app
