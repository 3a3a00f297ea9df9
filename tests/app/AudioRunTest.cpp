// The run's sound as --audio-out writes it: the shot where the shot is, the
// same file for the same run, nothing while the sound is off.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameAudio.h"
#include "app/GameStatics.h"
#include "app/GameTypes.h"
#include "app/RunOptions.h"
#include "app/Script.h"
#include "app/ScriptAim.h"
#include "app/ScriptPlayer.h"
#include "level/LevelTestScene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/scene_io/SceneLoader.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using ::testing::HasSubstr;

// The tests divide this by 60 to get the samples of one frame, which is exact only for a rate that
// 60 divides.
constexpr int kRate = platform::SoundSynth::kSampleRate;
// A plain PCM WAV header: 12 bytes of RIFF header, a 24-byte format chunk and the 8 bytes that
// open the data chunk.
constexpr std::size_t kHeaderBytes = 44;

// A file that cannot be opened gives an empty string, which LeftChannel then reports as too short.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts a number together from its bytes, lowest first as WAV stores them, whatever the machine's
// own byte order: the bytes 2 and 0 give 2. Whole can be at most four bytes wide, and the caller
// must keep offset + sizeof(Whole) within the bytes.
template <class Whole>
Whole At(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < sizeof(Whole); ++i) {
    // The step through unsigned char keeps a byte of 0x80 or more from spreading its sign over the
    // higher bits.
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  }
  return static_cast<Whole>(value);
}

// The left channel of a 16-bit stereo WAV file at the game's rate, in -1 to 1;
// the header is checked on the way.
std::vector<float> LeftChannel(const std::filesystem::path& file) {
  const std::string bytes = Bytes(file);
  std::vector<float> left;
  EXPECT_GE(bytes.size(), kHeaderBytes);
  // EXPECT_GE records a failure but goes on, so this return is what keeps the header reads below
  // in range.
  if (bytes.size() < kHeaderBytes) return left;
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(At<std::uint16_t>(bytes, 22), 2) << "stereo";
  EXPECT_EQ(At<std::uint32_t>(bytes, 24), static_cast<std::uint32_t>(kRate));
  EXPECT_EQ(At<std::uint16_t>(bytes, 34), 16) << "bits a sample";
  const auto data = At<std::uint32_t>(bytes, 40);
  EXPECT_EQ(data, bytes.size() - kHeaderBytes) << "the header counts every sample written";
  // Each step is one stereo pair of four bytes, of which the first two are the left sample. An
  // incomplete pair at the end is left out.
  for (std::size_t at = kHeaderBytes; at + 4 <= bytes.size(); at += 4) {
    // The cast to int16_t brings back the sign, so 0xFFFF becomes -1 and not 65535.
    left.push_back(static_cast<float>(static_cast<std::int16_t>(At<std::uint16_t>(bytes, at))) / 32767.0f);
  }
  return left;
}

// Root mean square, the loudness of a stretch. Samples past the end add nothing but still count in
// the divisor, so a stretch that runs over the end reads quieter; count must not be 0.
float Rms(const std::vector<float>& samples, std::size_t from, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = from; i < from + count && i < samples.size(); ++i) sum += samples[i] * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

// A range with one target, played in a world of the test's own, as a headless
// run plays it: a script's aim shoots the target, and the mix goes to a WAV
// file. The world ends, and the file is complete, before the test reads it.
TEST(AudioRunTest, TheShotsCrackStartsInTheMixAtTheFrameTheShotFires) {
  testsupport::TemporaryDirectory folder;
  nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"prefab": "level", "name": "Level", "overrides": {"": {"components": {"Level": {"charToKill": 2, "ammoCount": 3}}}}},
    {"name": "Ground", "position": [0, -0.5, 20], "scale": [160, 1, 160], "components": [{"type": "BoxCollider"}]}
  ]})");
  scene["objects"].push_back(leveltest::TargetInstance("Left", "Left", {-7, 1, 4}));
  scene["objects"].push_back(leveltest::TargetInstance("Right", "Right", {6, 1, 8}));
  folder.Write("assets/scenes/range.json", scene.dump());
  RunOptions options;
  options.audioOut = folder.Path() / "mix.wav";

  std::int64_t shotFrame = 0;
  std::vector<std::string> played;
  {
    // Declared first so that it is destroyed last, after the world, the loader and the player.
    const GameStatics::RunScope statics;
    platform::Log log(platform::Log::Options{.toStandardError = false});
    platform::World world(log, 5);
    GameTypes::RegisterAll(world.Types());
    platform::SceneLoader loader(GameTypes::AssetFolders(folder.Path() / "assets"));
    world.SetSceneSource(&loader);
    ScriptPlayer player(Script::Parse(nlohmann::json::parse(R"({"events": [{"at": 3.2, "aim": "Enemy"}]})"), "aim.json"),
                        log);
    // The script only names what to aim at; this handler carries it out in the world, so it must
    // be set before the event at 3.2 seconds comes due.
    player.SetActionHandler(ScriptEvent::Kind::Aim, std::make_unique<ScriptAim>(world));
    world.SetInputSource(&player);
    std::ostringstream err;
    // Installed before the first frame, because the test expects the file to hold the samples of
    // all nine seconds.
    ASSERT_TRUE(GameAudio::Install(world, options, false, loader.Paths(), err)) << err.str();
    world.LoadSceneNow("range");
    const platform::Haptics& haptics = platform::Haptics::Of(world);
    // 540 frames, nine seconds, leave time for the aim at 3.2 seconds and the shot that follows
    // it.
    for (int frame = 0; frame < 9 * 60; ++frame) {
      world.Frame(1.0 / 60.0);
      // A hit on a target is felt as a medium impact in the frame it is fired.
      const bool fired = std::any_of(haptics.Requests().begin(), haptics.Requests().end(), [](const auto& request) {
        return request.kind == platform::HapticKind::MediumImpact;
      });
      // Zero stands for no shot yet, so only the first hit is kept. The count is read after the
      // frame has run and is 1 for the first one, which is why the start below subtracts one.
      if (fired && shotFrame == 0) shotFrame = world.GetTime().FrameCount();
    }
    // The names are copied out because the list of plays belongs to the world, which ends with
    // this block.
    for (const platform::Audio::Played& sound : platform::Audio::Of(world).Plays()) played.push_back(sound.sound);
    // The player is declared after the world and so destroyed before it; without this the world
    // would be left pointing at a player that is gone.
    world.SetInputSource(nullptr);
  }
  ASSERT_GT(shotFrame, 0) << "the aim fired";
  EXPECT_THAT(played, ::testing::IsSupersetOf({"zoom_in", "shot_tick", "shot_rifle", "hit_body"}));

  const std::vector<float> mix = LeftChannel(options.audioOut);
  ASSERT_EQ(mix.size(), static_cast<std::size_t>(9 * kRate)) << "every frame's samples";
  // The frame's samples start where the frames before it end.
  const auto start = static_cast<std::size_t>(shotFrame - 1) * (kRate / 60);
  // The samples in 5 ms. Multiplying before dividing keeps the whole-number division from losing
  // more than the last fraction.
  const std::size_t fewMilliseconds = kRate * 5 / 1000;
  // Takes the 20 ms that end where the shot's frame starts. The subtraction is unsigned, so the
  // shot must come later than 20 ms into the run, as the aim at 3.2 seconds makes sure.
  const float before = Rms(mix, start - 4 * fewMilliseconds, 4 * fewMilliseconds);
  const float crack = Rms(mix, start, 2 * fewMilliseconds);
  EXPECT_GT(crack, 0.1f);
  EXPECT_GT(crack, 4.0f * before) << "the 20 ms before the shot's frame are quiet beside it";
  // The first sample from the frame's start on that passes 0.2 in either direction. If there is
  // none, the search ends at the end of the mix, and the distance is far too long for the check
  // below.
  const auto onset = static_cast<std::size_t>(
      std::find_if(mix.begin() + static_cast<std::ptrdiff_t>(start), mix.end(),
                   [](float sample) { return std::abs(sample) > 0.2f; }) -
      mix.begin());
  EXPECT_LT(onset - start, fewMilliseconds) << "heard within 5 ms of its frame's start";
}

// The start screen's play button pressed at one second: a click in the mix.
std::vector<std::string> ClickRun(const testsupport::TemporaryDirectory& folder, const std::string& wav) {
  const std::string script =
      folder.Write("press.json", R"({"events": [{"at": 1, "click": "Level0.StartGame"}]})").string();
  // 120 frames are two seconds, so the click falls halfway through the file.
  return {"--script", script, "--frames", "120", "--audio-out", (folder.Path() / wav).string()};
}

TEST(AudioRunTest, TheSameRunWritesTheSameFileAndSoundOffWritesSilenceOfTheSameLength) {
  // Each run has a folder of its own, so none starts from a save that another left.
  testsupport::TemporaryDirectory first;
  testsupport::TemporaryDirectory second;
  testsupport::TemporaryDirectory silent;
  ASSERT_EQ(testsupport::RunSniperToEnd(first, ClickRun(first, "mix.wav")).status, 0);
  ASSERT_EQ(testsupport::RunSniperToEnd(second, ClickRun(second, "mix.wav")).status, 0);
  std::vector<std::string> off = ClickRun(silent, "mix.wav");
  // The script and the frame count stay the same, so the sound setting is the only difference from
  // the runs that are heard.
  off.insert(off.end(), {"--setting", "Sound=0"});
  const testsupport::EndedRun quiet = testsupport::RunSniperToEnd(silent, off);
  ASSERT_EQ(quiet.status, 0) << quiet.err;

  const std::string heard = Bytes(first.Path() / "mix.wav");
  // Each of the 120 frames adds kRate / 60 stereo pairs, and a pair takes 4 bytes: two channels of
  // two bytes.
  EXPECT_EQ(heard.size(), kHeaderBytes + 120u * (kRate / 60) * 4) << "two seconds of 16-bit stereo";
  EXPECT_EQ(Bytes(second.Path() / "mix.wav"), heard);
  const std::vector<float> click = LeftChannel(first.Path() / "mix.wav");
  EXPECT_GT(*std::max_element(click.begin(), click.end()), 0.05f) << "the press is heard";

  const std::string silence = Bytes(silent.Path() / "mix.wav");
  ASSERT_EQ(silence.size(), heard.size());
  // Starts past the header, whose bytes are not all zero. The size check before it matters, since
  // all_of is also true for an empty range.
  EXPECT_TRUE(std::all_of(silence.begin() + kHeaderBytes, silence.end(), [](char byte) { return byte == 0; }));
}

TEST(AudioRunTest, AFileInAFolderThatIsNotThereIsRefusedAtTheStart) {
  testsupport::TemporaryDirectory folder;
  const testsupport::EndedRun run = testsupport::RunSniperToEnd(
      folder, {"--frames", "1", "--audio-out", (folder.Path() / "missing" / "mix.wav").string()});
  // Status 2 tells a refused option from a run that was played and failed, which ends with 1.
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr("--audio-out: expected a file in a folder that is there"));
}

}  // namespace
}  // namespace app
