// Every sound the game ships, rendered from its file and measured.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/SoundFile.h"
#include "platform/audio/SoundSynth.h"
#include "support/ShippedAssets.h"

namespace platform {
namespace {

// The rate is held as a float so that sample counts and seconds convert into each other without
// casts in each check.
constexpr float kRate = SoundSynth::kSampleRate;

// The parameter is a sound's name without folder or extension. SetUp reads and renders that file
// anew for each test, so a file that cannot be read fails under its own name.
class ShippedSoundsTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    const std::string relative = "sounds/" + GetParam() + ".json";
    description_ = SoundFile::Read(std::filesystem::path(SNIPER_ASSET_DIR) / relative, relative);
    samples_ = SoundSynth::Render(description_);
    // The peak is taken from absolute values, so a swing below zero counts as much as one above.
    for (const float sample : samples_) peak_ = std::max(peak_, std::abs(sample));
  }

  // The first and the last sample at least `share` of the peak.
  [[nodiscard]] std::size_t FirstAbove(float share) const {
    // For a share of at most 1 the peak itself qualifies, so a sample is found in any render that
    // is not empty.
    const auto found = std::find_if(samples_.begin(), samples_.end(),
                                    [&](float sample) { return std::abs(sample) >= share * peak_; });
    return static_cast<std::size_t>(found - samples_.begin());
  }
  [[nodiscard]] std::size_t LastAbove(float share) const {
    const auto found = std::find_if(samples_.rbegin(), samples_.rend(),
                                    [&](float sample) { return std::abs(sample) >= share * peak_; });
    // The distance from the back is turned into an index from the front: with 100 samples and the
    // last loud one 3 steps from the end, 100 - 1 - 3 gives 96.
    return samples_.size() - 1 - static_cast<std::size_t>(found - samples_.rbegin());
  }

  SoundDescription description_;
  std::vector<float> samples_;
  float peak_ = 0.0f;
};

TEST_P(ShippedSoundsTest, IsHeardAtOnceWithinFullScaleForAsLongAsItsFileSays) {
  const float duration = description_.Duration();
  // This stops the test at once for a sound of no length, as LastAbove subtracts 1 from the size
  // and would wrap round on an empty render.
  ASSERT_GT(duration, 0.0f);
  EXPECT_EQ(samples_.size(), static_cast<std::size_t>(std::lround(duration * kRate)));
  EXPECT_GT(peak_, 0.05f) << "a sound the player can hear";
  EXPECT_LE(peak_, 1.0f) << "within full scale before any mixing";
  EXPECT_LT(static_cast<float>(FirstAbove(0.1f)) / kRate, 0.005f) << "heard within 5 ms of its trigger";
  const float lastHeard = static_cast<float>(LastAbove(0.01f)) / kRate;
  // The quiet tail may take 15% of the sound, but 30 ms are granted to short ones. A sound of 1 s
  // must be heard past 0.85 s, one of 0.1 s past 0.07 s.
  EXPECT_GT(lastHeard, duration - std::max(0.15f * duration, 0.03f)) << "still sounding near its end";
}

// The file's name becomes the test's suffix, so it must be unique and made of letters, digits and
// underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(EverySoundFile, ShippedSoundsTest, testing::ValuesIn(testsupport::ShippedAssets("sounds", "")),
                         [](const testing::TestParamInfo<std::string>& sound) { return sound.param; });

}  // namespace
}  // namespace platform
