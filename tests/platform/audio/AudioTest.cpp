// The mixer as the world runs it: frame by frame, panned, slowed, switched off.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene_io/SceneLoader.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

// Runs the audio mixer through world frames and inspects the samples it puts out. The fixture
// writes one short sound, "tone", and adds an output that appends every block to mix_, so a test
// plays sounds, runs frames and then measures how much was heard and how loud. mix_ holds
// interleaved stereo, left then right, and keeps growing unless a test clears it.
constexpr double kFrame = 1.0 / 60.0;
// Samples per side in one world frame. The division is whole-numbered, so the exact counts below
// need a sample rate that divides by 60.
constexpr std::size_t kFrameSamples = SoundSynth::kSampleRate / 60;

class Capture final : public AudioOutput {
 public:
  explicit Capture(std::vector<float>& into) : into_(into) {}
  void Write(std::span<const float> stereo) override { into_.insert(into_.end(), stereo.begin(), stereo.end()); }

 private:
  std::vector<float>& into_;
};

class AudioTest : public testing::Test {
 protected:
  AudioTest() {
    // A tone of a tenth of a second at a steady level: its length and loudness are easy to read back.
    folder_.Write("sounds/tone.json",
                  R"({"layers": [{"wave": "sine", "frequency": 440, "attack": 0, "sustain": 0.1, "decay": 0}]})");
    world_.SetSceneSource(&loader_);
    audio_.AddOutput(std::make_unique<Capture>(mix_));
  }

  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) world_.Frame(kFrame);
  }
  // Stereo frames of the mix in which either side is heard.
  [[nodiscard]] std::size_t Heard() const {
    std::size_t heard = 0;
    // Steps over left and right pairs and adds 1 for each audible one. Samples where the sine
    // passes through zero can fall under the threshold, which is why callers compare with a
    // tolerance.
    for (std::size_t i = 0; i + 1 < mix_.size(); i += 2) heard += std::abs(mix_[i]) + std::abs(mix_[i + 1]) > 1e-4f;
    return heard;
  }
  [[nodiscard]] float Peak(std::size_t channel) const {
    float peak = 0.0f;
    // Starting at the channel number and stepping by two stays on one side: 0 is left, 1 is right.
    for (std::size_t i = channel; i < mix_.size(); i += 2) peak = std::max(peak, std::abs(mix_[i]));
    return peak;
  }

  testsupport::TemporaryDirectory folder_;
  SceneLoader loader_{AssetPaths({folder_.Path()})};
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  Audio& audio_ = Audio::Of(world_);
  std::vector<float> mix_;
};

// One second in sixtieths and one in sevenths must give exactly two seconds of samples, so no
// fraction of a sample may be lost between blocks.
TEST_F(AudioTest, TheMixAdvancesByEachFramesRealTimeWhateverItsLength) {
  Frames(60);
  EXPECT_EQ(audio_.FramesMixed(), 60 * static_cast<std::int64_t>(kFrameSamples));
  for (int frame = 0; frame < 7; ++frame) world_.Frame(1.0 / 7.0);
  EXPECT_EQ(audio_.FramesMixed(), 2 * SoundSynth::kSampleRate) << "sevenths of a second add up to a whole one";
  EXPECT_EQ(mix_.size(), 2u * 2u * SoundSynth::kSampleRate);
}

TEST_F(AudioTest, ASoundStartsWithTheNextBlockMixedAndLastsItsLength) {
  Frames(3);
  audio_.Play("tone");
  Frames(30);
  const auto first = static_cast<std::size_t>(
      std::find_if(mix_.begin(), mix_.end(), [](float sample) { return std::abs(sample) > 1e-4f; }) - mix_.begin());
  // The index counts single floats, so half of it is the stereo frame. Three silent frames come
  // first; the sine begins at zero, hence the small tolerance.
  EXPECT_NEAR(static_cast<double>(first / 2), 3.0 * kFrameSamples, 2.0) << "from the start of the fourth frame's block";
  EXPECT_NEAR(static_cast<double>(Heard()), 0.1 * SoundSynth::kSampleRate, 60.0);
}

TEST_F(AudioTest, ASoundAtTheListenersRightIsLouderOnTheRight) {
  audio_.SetListenerFinder([](const World&) { return Listener{.position = {0, 0, 0}, .right = {1, 0, 0}}; });
  audio_.PlayAt("tone", {10.0f, 0.0f, 0.0f});
  Frames(10);
  EXPECT_GT(Peak(1), 2.0f * Peak(0));
}

// Time runs at 0.002 of its normal speed, yet the sound is only slowed to half, so its pace is not
// simply the time scale. The slowed tone lasts about 0.2 s, or 12 frames, well inside the 30 that
// are run.
TEST_F(AudioTest, SlowMotionSlowsAndSoftensTheWorldsSoundsButNotTheInterfaces) {
  world_.GetTime().SetTimeScale(0.002f);
  Frames(1);
  audio_.Play("tone", {.followsTime = false});
  Frames(20);
  const std::size_t steady = Heard();
  const float steadyPeak = Peak(0);
  // Cleared so that the second tone is measured alone.
  mix_.clear();
  audio_.Play("tone");
  Frames(30);
  EXPECT_NEAR(static_cast<double>(steady), 0.1 * SoundSynth::kSampleRate, 60.0);
  EXPECT_NEAR(static_cast<double>(Heard()), 2.0 * static_cast<double>(steady), 120.0) << "half the pace";
  EXPECT_LT(Peak(0), 0.6f * steadyPeak) << "and quieter";
}

TEST_F(AudioTest, SwitchedOffNothingPlaysAndTheMixGoesOnInSilence) {
  audio_.Play("tone");
  Frames(1);
  audio_.SetEnabled(false);
  audio_.Play("tone");
  // The tone lasts six frames and only one has run, so without the switch the rest of it would be
  // heard after this point.
  const std::size_t before = mix_.size();
  Frames(20);
  EXPECT_EQ(mix_.size() - before, 2 * 20 * kFrameSamples);
  EXPECT_TRUE(std::all_of(mix_.begin() + static_cast<std::ptrdiff_t>(before), mix_.end(),
                          [](float sample) { return sample == 0.0f; }))
      << "what was playing stopped, and the new one never started";
  audio_.SetEnabled(true);
  audio_.Play("tone");
  Frames(1);
  EXPECT_GT(Peak(0), 0.1f);
}

// One tone peaks above 0.1, so 40 in step would add up to more than 4. The mix must stay within 1
// but above 0.8, so holding it down may not make it faint.
TEST_F(AudioTest, ManySoundsAtOnceStayWithinFullScale) {
  for (int voice = 0; voice < 40; ++voice) audio_.Play("tone");
  Frames(3);
  EXPECT_LE(std::max(Peak(0), Peak(1)), 1.0f);
  EXPECT_GT(Peak(0), 0.8f);
}

// Each name is played twice. The broken file is logged the first time only, and the single line in
// the log also shows that the missing one is passed over without a word.
TEST_F(AudioTest, ASoundWithNoFileOrAFaultyOneStaysSilentAndOnlyTheFaultIsLoggedOnce) {
  folder_.Write("sounds/broken.json", R"({"layers": [{"wave": "hum"}]})");
  for (int time = 0; time < 2; ++time) {
    audio_.Play("missing");
    audio_.Play("broken");
  }
  Frames(5);
  EXPECT_EQ(Heard(), 0u);
  const std::vector<std::string> lines = log_.CapturedLines();
  const auto count = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_EQ(count("sounds/broken.json: /layers/0/wave"), 1);
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace platform
