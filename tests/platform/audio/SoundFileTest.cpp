// Sound files: what they describe, and the faults they are refused for.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/SoundFile.h"
#include "platform/core/LoadError.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

// The first layer sets its envelope and filter and the second little more than a frequency, so one
// text shows both the values read and the defaults.
TEST(SoundFileTest, ReadsEveryKeyAndLeavesTheRestAtTheirDefaults) {
  const SoundDescription sound = SoundFile::Parse(nlohmann::json::parse(R"({"volume": 0.5, "seed": 7, "layers": [
      {"wave": "noise", "attack": 0.01, "sustain": 0.2, "decay": 0.3, "lowPass": 800},
      {"frequency": 220, "delay": 0.4}]})"),
                                                  "sounds/thud.json");
  EXPECT_FLOAT_EQ(sound.volume, 0.5f);
  EXPECT_EQ(sound.seed, 7u);
  ASSERT_EQ(sound.layers.size(), 2u);
  EXPECT_EQ(sound.layers[0].wave, Waveform::Noise);
  EXPECT_FLOAT_EQ(sound.layers[0].lowPass, 800.0f);
  EXPECT_EQ(sound.layers[1].wave, Waveform::Square);
  EXPECT_FLOAT_EQ(sound.layers[1].frequency, 220.0f);
  // The second layer ends at 0.4 + 0.155 = 0.555 s and the first at 0.01 + 0.2 + 0.3 = 0.51 s. The
  // duration is the latest end, neither the sum of the layers nor the end of the longest envelope.
  EXPECT_FLOAT_EQ(sound.Duration(), 0.4f + 0.005f + 0.05f + 0.1f) << "the later layer's end, with default envelope";
}

// The text is the whole content of a sound file, and the message is a part that the error's words
// must contain.
struct Fault {
  const char* text;
  const char* message;
};

class SoundFileFaultTest : public testing::TestWithParam<Fault> {};

// The text goes through a real file and Read, so the relative name handed to Read is what has to
// turn up in the message, not the temporary path.
TEST_P(SoundFileFaultTest, NamesTheFileThePlaceAndWhatWasExpected) {
  testsupport::TemporaryDirectory folder;
  const auto path = folder.Write("sounds/bad.json", GetParam().text);
  try {
    static_cast<void>(SoundFile::Read(path, "sounds/bad.json"));
    // FAIL records the fault and returns from the test. An exception of another type than
    // LoadError is not caught here and fails the test too.
    FAIL() << "read without a fault";
  } catch (const LoadError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
  }
}

// Places are written as paths with layers counted from 0, so the fault in the second layer is at
// /layers/1. The last text breaks off before its list and object are closed; it has no place to
// name, so only the file is asked for.
INSTANTIATE_TEST_SUITE_P(
    Faults, SoundFileFaultTest,
    testing::Values(
        Fault{R"({"layers": [{"wave": "noise"}], "volum": 1})", "sounds/bad.json: /volum: unknown key"},
        Fault{R"({"layers": []})", "sounds/bad.json: /layers: expected a list of one or more layers"},
        Fault{R"({"layers": [{"wave": "hum"}]})", R"(/layers/0/wave: expected one of "sine" "square" "saw")"},
        Fault{R"({"layers": [{"frequency": 5}]})",
              "/layers/0/frequency: expected a number of hertz from 20 to 20000, got 5"},
        Fault{R"({"layers": [{}, {"decay": "long"}]})",
              R"(/layers/1/decay: expected a number of seconds from 0 to 10, got "long")"},
        Fault{R"({"layers": [{"lowPass": 3}]})", "/layers/0/lowPass: expected 0 or a number of hertz from 20"},
        Fault{R"({"seed": 1.5, "layers": [{}]})", "/seed: expected a whole number from 0 to 4294967295, got 1.5"},
        Fault{R"({"layers": [{"decay": 0.1})", "sounds/bad.json"}));

}  // namespace
}  // namespace platform
