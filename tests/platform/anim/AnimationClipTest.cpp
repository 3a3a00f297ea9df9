// Clip files: what they hold, how keys are sampled, and the faults they report.

#include "platform/anim/AnimationClip.h"

#include <string>

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnimationTestWorld.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/LoadError.h"

namespace platform {
namespace {

// Tests clip loading at two levels. Parse() feeds JSON text straight to the clip parser under a
// made-up file name, for checks of sampling, event order and a table of faults. The library tests
// go through the world's animation system instead, reading files from a temporary asset folder, to
// check sharing and how file errors are reported. In both, a fault surfaces as a LoadError that
// names the file.
AnimationClip Parse(const std::string& text) {
  return AnimationClip::Parse(nlohmann::json::parse(text), "clips/test.json");
}

TEST(AnimationClipTest, KeysInterpolateAndHoldTheirEnds) {
  const AnimationClip clip = Parse(R"({"tracks": [{"path": "Body",
      "position": [[0.5, [0, 0, 0]], [1.5, [2, 4, -6]]],
      "rotation": [[0, [0, 0, 0]], [1, [0, 90, 0]]],
      "scale":    [[0, [1, 1, 1]], [1, [3, 3, 3]]]}]})");
  const BoneTrack& track = clip.Tracks().at(0);
  EXPECT_EQ(track.path, "Body");
  EXPECT_FLOAT_EQ(clip.Length(), 1.5f);

  EXPECT_EQ(track.position.At(0.0f), glm::vec3(0.0f)) << "before the first key: the first";
  EXPECT_EQ(track.position.At(1.0f), glm::vec3(1.0f, 2.0f, -3.0f));
  EXPECT_EQ(track.position.At(9.0f), glm::vec3(2.0f, 4.0f, -6.0f)) << "after the last key: the last";
  EXPECT_EQ(track.scale.At(0.25f), glm::vec3(1.5f));
  const glm::vec3 halfway = EulerFromQuat(track.rotation.At(0.5f));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(halfway, glm::vec3(0.0f, 45.0f, 0.0f), 1e-3f))) << halfway.y;
}

TEST(AnimationClipTest, RotationsTakeTheShorterWayBetweenKeys) {
  // From 350 to 10 degrees the short arc is 20 degrees wide with 0 in its middle; blending the
  // plain numbers would give 180.
  const AnimationClip clip = Parse(R"({"tracks": [{"path": "", "rotation": [[0, [0, 350, 0]], [1, [0, 10, 0]]]}]})");
  EXPECT_NEAR(EulerFromQuat(clip.Tracks()[0].rotation.At(0.5f)).y, 0.0f, 1e-3f);
}

// The file lists its events out of order. Sorting has to be stable, because "late" and 3 share the
// time 1.5 and must stay as written.
TEST(AnimationClipTest, EventsAreOrderedByTimeAndCarryTheirArgument) {
  const AnimationClip clip = Parse(R"({"length": 2, "events": [
      {"time": 1.5, "call": "Mark", "argument": "late"},
      {"time": 0.5, "call": "Beat"},
      {"time": 1.5, "call": "Count", "argument": 3}]})");
  ASSERT_EQ(clip.Events().size(), 3u);
  EXPECT_EQ(clip.Events()[0].operation, "Beat");
  EXPECT_EQ(clip.Events()[1].argument, Argument(std::string("late")));
  EXPECT_EQ(clip.Events()[2].argument, Argument(3)) << "same time: file order";
  EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
}

using animtest::FileFault;

class AnimationClipFaultTest : public testing::TestWithParam<FileFault> {};

TEST_P(AnimationClipFaultTest, NamesTheFilePointerAndExpectation) {
  animtest::ExpectFault([](const char* text) { (void)Parse(text); }, "clips/test.json", GetParam());
}

// The pointer leads to the faulty value itself: "/tracks/0/position/0/1" is the second element,
// the value, of the first position key. A missing key is reported at the object that lacks it. The
// case with its only event at time 0 has no length to derive, so its fault belongs to the whole
// document and the pointer is empty.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimationClipFaultTest,
    testing::Values(
        FileFault{R"({"tracks": [{"path": "", "position": [[0, [0, 0]]]}], "length": 1})", "/tracks/0/position/0/1",
                  "expected [x, y, z]"},
        FileFault{R"({"tracks": [{"path": "", "rotation": [[0, "up"]]}], "length": 1})", "/tracks/0/rotation/0/1",
                  "Euler angles"},
        FileFault{R"({"tracks": [{"path": "", "scale": [[1, [1, 1, 1]], [0.5, [2, 2, 2]]]}]})", "/tracks/0/scale/1/0",
                  "after the previous key"},
        FileFault{R"({"tracks": [{"path": "", "position": [0, [1, 1, 1]]}]})", "/tracks/0/position/0",
                  "expected a key [time, [x, y, z]]"},
        FileFault{R"({"tracks": [{"position": [[1, [1, 1, 1]]]}]})", "/tracks/0", "missing key 'path'"},
        FileFault{R"({"tracks": [{"path": "", "positoin": []}], "length": 1})", "/tracks/0/positoin", "unknown key"},
        FileFault{R"({"events": [{"time": 3, "call": "Beat"}], "length": 2})", "/length", "holds every key"},
        FileFault{R"({"events": [{"time": 1, "call": "Beat", "argument": [1]}]})", "/events/0/argument",
                  "expected true, false, a number, a string or an object"},
        FileFault{R"({"events": [{"time": 0, "call": "Beat"}]})", "", "\"length\" above 0"},
        FileFault{R"({"length": -1})", "/length", "above 0"}));

class AnimationLibraryTest : public animtest::AnimationTestWorld {
 protected:
  AnimationLibrary& Library() { return AnimationSystem::Of(world_).Library(); }
};

TEST_F(AnimationLibraryTest, ReadsEachFileOnceAndSharesIt) {
  WriteAsset("clips/nod.json", R"({"length": 1})");
  const auto first = Library().Clip("nod");
  // With the file gone, a second read would throw, as the missing clip does in the next test.
  std::filesystem::remove(folder_.Path() / "clips/nod.json");
  EXPECT_EQ(Library().Clip("nod"), first);
}

// Three ways to fail: no file, valid JSON of the wrong shape, and JSON cut off midway. The last
// must also arrive as a LoadError, not as the JSON library's own exception.
TEST_F(AnimationLibraryTest, FaultsNameTheFile) {
  WriteAsset("clips/broken.json", R"({"length": 1, "tracks": [{"path": "", "scale": [[0, 1]]}]})");
  WriteAsset("clips/garbled.json", "{\"length\": ");
  try {
    (void)Library().Clip("missing");
    FAIL();
  } catch (const LoadError& error) {
    EXPECT_EQ(error.File(), "clips/missing.json");
    EXPECT_NE(error.Problem().find("no such file"), std::string::npos);
  }
  try {
    (void)Library().Clip("broken");
    FAIL();
  } catch (const LoadError& error) {
    EXPECT_STREQ(error.what(), "clips/broken.json: /tracks/0/scale/0/1: expected [x, y, z], got 1");
  }
  EXPECT_THROW((void)Library().Clip("garbled"), LoadError);
}

}  // namespace
}  // namespace platform
