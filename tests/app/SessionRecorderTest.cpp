// The recorder as a world system: what a run starts from goes into the
// header, and every frame, as the world saw it, into the lines after it.

#include "app/SessionRecorder.h"

#include <algorithm>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/InputSource.h"
#include "platform/log/Log.h"
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/sdk/ServiceSettings.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using platform::InputEvent;

// A drag over three frames, then a key.
class Finger final : public platform::InputSource {
 public:
  // Each poll is one frame and the real time is ignored, so the gesture depends on how many frames
  // run and not on their length.
  void Poll(platform::Input& input, double /*realTime*/) override {
    switch (++frame_) {
      case 1: input.Press({100, 200}); break;
      case 2:
        // Two moves within one frame. The recording is expected to hold just the second, (120,
        // 210), the position the world saw in that frame.
        input.Move({110, 205});
        input.Move({120, 210});
        break;
      case 3:
        input.Lift({120, 210});
        input.KeyDown(platform::Key::Escape);
        break;
      default: break;
    }
  }

 private:
  int frame_ = 0;
};

TEST(SessionRecorderTest, RecordsWhatTheRunStartsFromAndEveryFrameAsTheWorldSawIt) {
  testsupport::TemporaryDirectory folder;
  const std::filesystem::path file = folder.Path() / "session.jsonl";
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  platform::World world(log, 77);
  world.Store().SetInt("levelN", 4);
  world.Store().SetString("name", "Ann");
  platform::ServiceSettings::Of(world).Set("mediation.fillRate", "0.25");
  platform::AnalyticsJournal::Of(world).ContinueAfter(12);
  Finger finger;
  world.SetInputSource(&finger);

  RunOptions options;
  options.scene = "level4";
  // The header is taken from the world here, after the store, settings and journal are filled and
  // before any frame runs. A later change to them doesn't reach it.
  auto made = std::make_unique<SessionRecorder>(file, SessionRecorder::HeaderOf(world, options, true, "window"));
  ASSERT_EQ(made->Failure(), "");
  // The world takes ownership and returns a reference to the system, which the cast turns back
  // into the recorder. From here on the moved-from pointer is empty.
  auto& recorder = static_cast<SessionRecorder&>(world.AddSystem(platform::FrameStage::Render, std::move(made)));
  world.Frame(1.0 / 60.0);
  // The window state noted before a frame is written with that frame: the second is recorded as
  // unfocused, and the third as focused again.
  recorder.NoteWindow(false, false);
  world.Frame(1.0 / 60.0);
  recorder.NoteWindow(true, false);
  world.Frame(0.5);
  world.Frame(0.02);
  EXPECT_EQ(recorder.StatusLines(), std::vector<std::string>{"REC session.jsonl, 4 frames"});
  // Changed after the last frame and before Finish, so the start and the end of the recording hold
  // different values, 4 and 5.
  world.Store().SetInt("levelN", 5);
  recorder.Finish(world);

  const Recording recording = Recording::Load(file);
  const Recording::Header& header = recording.GetHeader();
  EXPECT_EQ(header.seed, 77u);
  EXPECT_EQ(header.scene, "level4");
  EXPECT_TRUE(header.window);
  EXPECT_EQ(header.input, "window");
  EXPECT_EQ(header.journalSequence, 12);
  EXPECT_EQ(header.settings, (std::vector<std::pair<std::string, std::string>>{{"mediation.fillRate", "0.25"}}));
  ASSERT_EQ(header.store.size(), 2u);
  EXPECT_EQ(header.store[0].key, "levelN");
  EXPECT_EQ(std::get<int>(header.store[0].value), 4) << "as it was before the first frame";
  // The test writes no assets of its own; the header lists the files the run can load, by path
  // relative to the assets folder.
  EXPECT_TRUE(header.assets.FileHashes().contains("scenes/level1.json"));

  std::vector<RecordedFrame> frames;
  for (const Recording::Stretch& stretch : recording.Stretches()) frames.push_back(stretch.frame);
  // One entry is taken per stretch, and a stretch may stand for several equal frames. Four entries
  // for four played frames mean that none were merged.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].events, (std::vector<InputEvent>{{InputEvent::Kind::Press, {100, 200}}}));
  EXPECT_EQ(frames[1].events, (std::vector<InputEvent>{{InputEvent::Kind::Move, {120, 210}}}));
  EXPECT_FALSE(frames[1].focused);
  // Events of one frame keep the order in which they were reported, here the lift before the key.
  EXPECT_EQ(frames[2].events, (std::vector<InputEvent>{{InputEvent::Kind::Lift, {120, 210}},
                                                       {InputEvent::Kind::Key, {}, platform::Key::Escape}}));
  EXPECT_TRUE(frames[2].focused);
  // The third frame was asked to last 0.5 seconds. The recording keeps the capped step, as a
  // replay must add up to the same clock.
  EXPECT_EQ(frames[2].realDelta, platform::Time::kMaximumRealDelta) << "the step the clock counted, capped";
  EXPECT_EQ(frames[3].realDelta, 0.02f);
  ASSERT_TRUE(recording.GetEnd().has_value());
  EXPECT_EQ(recording.GetEnd()->frames, 4);
  // Compared exactly, without a tolerance: the end line must bring back the clock's value to the
  // last bit.
  EXPECT_EQ(recording.GetEnd()->realTime, world.GetTime().RealTime());
  EXPECT_EQ(std::get<int>(recording.GetEnd()->store[0].value), 5);
}

TEST(SessionRecorderTest, AWriteThatFailsIsLoggedOnceAndPlayGoesOn) {
  platform::Log log{platform::Log::Options{.toStandardError = false, .capture = true}};
  platform::World world(log, 1);
  // A device that takes every open and refuses every write, as a full disk does.
  auto& recorder = static_cast<SessionRecorder&>(world.AddSystem(
      platform::FrameStage::Render,
      std::make_unique<SessionRecorder>("/dev/full", SessionRecorder::HeaderOf(world, RunOptions{}, false, "none"))));
  // The failure is known straight after construction, before any frame, so the header is already
  // written out by then.
  EXPECT_THAT(recorder.Failure(), ::testing::StartsWith("/dev/full: a write failed ("));
  // Three more frames and a Finish give the recorder several chances to repeat its complaint,
  // which makes the count of one below meaningful.
  for (int frame = 0; frame < 3; ++frame) world.Frame(0.02);
  recorder.Finish(world);
  // The frames ran in full although the recorder, one of the world's systems, had already failed.
  EXPECT_EQ(world.GetTime().FrameCount(), 3);
  const std::vector<std::string> lines = log.CapturedLines();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& line) { return line.starts_with("record: /dev/full: a write failed"); }),
      1);
  // The status line shows the stop and its reason for as long as the run goes on, unlike the log,
  // which mentions it once.
  EXPECT_THAT(recorder.StatusLines().front(), ::testing::StartsWith("REC stopped: /dev/full: a write failed"));
}

}  // namespace
}  // namespace app
