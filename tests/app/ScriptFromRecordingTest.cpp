// A recording turned into an input script: each report at the real second of
// its frame, in reference pixels, and a note for whatever a script cannot
// carry.

#include "app/ScriptFromRecording.h"

#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Recording.h"
#include "app/Script.h"

namespace app {
namespace {

using ::testing::HasSubstr;

// The first line of a recording. Its seed, scene, settings and store values come back in the
// notes, so changing one here changes the expected texts below.
constexpr const char* kHeader =
    R"({"sniper":"recording","version":1,"seed":9,"scene":"level3","screen":[1080,1920],"settings":{"network.reachable":"false"},)"
    R"("journal":0,"store":{"money":{"kind":"int","value":40}},"assets":{"hash":"cbf29ce484222325","files":{}}})"
    "\n";

// The times add up frame by frame, and dt holds until a line gives another. Two idle frames end at
// 0.5, so the press and the key fall in the frame at 0.75, the move at 1.0 and the lift at 1.25.
// Three more idle frames reach 2.0.
TEST(ScriptFromRecordingTest, EachReportComesAtTheRealSecondOfItsFrameInReferencePixels) {
  const Recording recording = Recording::Parse(std::string(kHeader) + R"({"dt":0.25,"idle":2})"
                                                                      "\n"
                                                                      R"({"in":[["down",540,960],["key","Q"]]})"
                                                                      "\n"
                                                                      R"({"moves":[[600,900]]})"
                                                                      "\n"
                                                                      R"({"in":[["up",600.5,900]]})"
                                                                      "\n"
                                                                      R"({"idle":3})"
                                                                      "\n",
                                               "session.jsonl");
  std::vector<std::string> notes;
  const nlohmann::ordered_json events = ScriptFromRecording::Events(recording, notes);
  // The closing wait of 0 at 2.0 keeps the script running through the idle frames after the last
  // report; without it the script would be over at 1.25.
  EXPECT_EQ(events.dump(),
            R"({"events":[{"pointer":"down","x":540,"y":960,"at":0.75},{"key":"Q","at":0.75},)"
            R"({"pointer":"move","x":600,"y":900,"at":1.0},{"pointer":"up","x":600.5,"y":900,"at":1.25},)"
            R"({"wait":0,"at":2.0}]})");
  // Output and parser are held to the same format, so a key added on one side alone fails here.
  EXPECT_NO_THROW((void)Script::Parse(nlohmann::json::parse(events.dump()), "converted.json"))
      << "a script the game reads";
  ASSERT_EQ(notes.size(), 2u);
  // The command can name one --dt because every frame of this recording took 0.25 seconds.
  EXPECT_EQ(notes[0],
            "to play it from where the recording started: sniper --headless --seed 9 --dt 0.25 --scene level3 "
            R"(--setting "network.reachable=false" --data-dir DIR --script SCRIPT)");
  // Store values have no option in that command, so each gets its own command to run first, with
  // its type spelled out.
  EXPECT_EQ(notes[1], R"(before that, in the empty folder DIR: sniper store set "money" int "40" --data-dir DIR)");
}

// Two frames of 0.02 and one of 0.03 put the press at 0.07. The window is 540x960, yet x stays
// 270: scaling it up to the 1080-wide reference would give 540 and count the window size twice.
TEST(ScriptFromRecordingTest, AWindowsRecordingIsNotedForWhatAScriptPlaysOtherwise) {
  const Recording recording = Recording::Parse(std::string(kHeader) + R"({"dt":0.02,"screen":[540,960],"idle":2})"
                                                                      "\n"
                                                                      R"({"dt":0.03,"in":[["down",270,480]]})"
                                                                      "\n"
                                                                      R"({"focus":false,"idle":2})"
                                                                      "\n"
                                                                      R"({"focus":true,"idle":1})"
                                                                      "\n",
                                               "session.jsonl");
  std::vector<std::string> notes;
  const nlohmann::ordered_json events = ScriptFromRecording::Events(recording, notes);
  EXPECT_EQ(events["events"][0]["x"], 270) << "reference pixels: the recording holds them so";
  EXPECT_NEAR(events["events"][0]["at"].get<double>(), 0.07, 1e-6);
  EXPECT_THAT(notes[0], ::testing::Not(HasSubstr("--dt"))) << "no one step fits";
  // The first two notes are the commands, as in the test above. The other three are joined so that
  // their order among themselves doesn't matter.
  const std::string all = notes[2] + "\n" + notes[3] + "\n" + notes[4];
  EXPECT_THAT(all, HasSubstr("its frames took 2 different real times"));
  EXPECT_THAT(all, HasSubstr("a screen other than 1080x1920"));
  // Focus is lost for two frames in a row, which counts as one time, not two.
  EXPECT_THAT(all, HasSubstr("minimised or out of focus once"));
}

// A load failure comes back as exit code 2 with one line on the error stream. Nothing goes to the
// output stream, so a caller that redirects it gets no partial script.
TEST(ScriptFromRecordingTest, AnUnreadableRecordingIsNamed) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(ScriptFromRecording::Run("no such recording.jsonl", out, err), 2);
  EXPECT_EQ(err.str(), "sniper script-from-recording: no such recording.jsonl: cannot be opened for reading\n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace app
