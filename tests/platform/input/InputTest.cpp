/*
 * Checks how raw pointer and key reports become per-frame state. Each test queues batches of
 * reports in a fake source, and every Frame call advances a clock and lets the input poll one
 * batch, so the queue order is the frame order. The tests then read the down, up and held flags,
 * the position and movement, and the list of events that counted. That list is also replayed into
 * a second input to show that it carries enough to rebuild the same frames.
 */
#include "platform/input/Input.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/InputSource.h"

namespace platform {
namespace {

// Plays one queued batch of reports per frame, like a window's event queue.
class FakeSource : public InputSource {
 public:
  using Frame = std::function<void(Input&)>;

  // An empty batch still takes up a frame, which is how the tests let a frame pass with no reports
  // while later batches wait.
  void Queue(Frame frame) { frames_.push_back(std::move(frame)); }

  void Poll(Input& input, double realTime) override {
    // Noted before the check for an empty queue, so polls with nothing to play are counted too.
    polledAt.push_back(realTime);
    if (frames_.empty()) return;
    frames_.front()(input);
    frames_.pop_front();
  }

  std::vector<double> polledAt;

 private:
  std::deque<Frame> frames_;
};

// The three pointer flags as one value, so a frame can be checked in a single comparison; down and
// up last one frame, held lasts until the lift.
struct PointerState {
  bool down;
  bool up;
  bool held;
  bool operator==(const PointerState&) const = default;
};

PointerState StateOf(const Input& input) {
  return {input.PointerDown(), input.PointerUp(), input.PointerHeld()};
}

class InputTest : public testing::Test {
 protected:
  // Steps real time by 1/60 s before polling, so the first poll sees 1/60 and not zero.
  void Frame() {
    time_ += 1.0 / 60.0;
    input_.BeginFrame(&source_, time_);
  }

  Input input_;
  FakeSource source_;
  double time_ = 0.0;
};

TEST_F(InputTest, EdgesLastOneFrame) {
  source_.Queue([](Input& input) {
    input.Press({100, 200});
    input.KeyDown(Key::Escape);
  });
  source_.Queue([](Input&) {});
  source_.Queue([](Input& input) { input.Lift({100, 200}); });
  source_.Queue([](Input&) {});

  Frame();
  // The press frame counts as both down and held; the lift frame further on is up but no longer
  // held.
  EXPECT_EQ(StateOf(input_), (PointerState{true, false, true}));
  EXPECT_TRUE(input_.KeyWentDown(Key::Escape));
  EXPECT_FALSE(input_.KeyWentDown(Key::Q));
  Frame();
  EXPECT_EQ(StateOf(input_), (PointerState{false, false, true}));
  EXPECT_FALSE(input_.KeyWentDown(Key::Escape));
  Frame();
  EXPECT_EQ(StateOf(input_), (PointerState{false, true, false}));
  Frame();
  EXPECT_EQ(StateOf(input_), (PointerState{false, false, false}));
}

TEST_F(InputTest, PressAndLiftInOneFrameBothShow) {
  source_.Queue([](Input& input) {
    input.Press({10, 20});
    input.Lift({12, 20});
  });

  Frame();
  // Both edges survive although the pointer is already up again when the frame is read, so a quick
  // tap is not lost.
  EXPECT_EQ(StateOf(input_), (PointerState{true, true, false}));
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(12, 20));
  Frame();
  EXPECT_EQ(StateOf(input_), (PointerState{false, false, false}));
}

TEST_F(InputTest, DeltaCountsMovementAfterThePressOnly) {
  source_.Queue([](Input& input) { input.Move({900, 100}); });
  source_.Queue([](Input& input) {
    input.Press({500, 500});
    input.Move({510, 495});
  });
  source_.Queue([](Input& input) {
    input.Move({520, 495});
    input.Move({530, 490});
  });
  source_.Queue([](Input&) {});
  source_.Queue([](Input& input) { input.Press({0, 0}); });

  Frame();
  // Measured from the starting position (0, 0), as no press has come yet.
  EXPECT_EQ(input_.PointerDelta(), glm::vec2(900, 100));
  Frame();
  // The press moves the starting point to (500, 500), so the jump from (900, 100) is left out and
  // only (510, 495) minus (500, 500) remains.
  EXPECT_EQ(input_.PointerDelta(), glm::vec2(10, -5));
  Frame();
  // Two moves add up: from (510, 495) to (530, 490) is (20, -5).
  EXPECT_EQ(input_.PointerDelta(), glm::vec2(20, -5));
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(530, 490));
  Frame();
  EXPECT_EQ(input_.PointerDelta(), glm::vec2(0, 0));
  Frame();
  // The press jumps from (530, 490) to (0, 0), yet nothing moved after it, so the delta stays
  // zero.
  EXPECT_EQ(input_.PointerDelta(), glm::vec2(0, 0));
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(0, 0));
}

TEST_F(InputTest, SourceIsPolledWithRealTimeAndMayBeAbsent) {
  Frame();
  Frame();
  ASSERT_EQ(source_.polledAt.size(), 2u);
  EXPECT_DOUBLE_EQ(source_.polledAt[1], 2.0 / 60.0);

  source_.Queue([](Input& input) { input.Press({1, 1}); });
  Frame();
  input_.BeginFrame(nullptr, 1.0);
  // With no source the frame still begins: the down edge is cleared, while the press from the
  // frame before stays held.
  EXPECT_EQ(StateOf(input_), (PointerState{false, false, true}));
}

TEST_F(InputTest, FrameEventsListWhatCountsInOrder) {
  source_.Queue([](Input& input) {
    input.Move({5, 5});
    input.Press({100, 200});
    input.Move({110, 200});
    input.Move({120, 210});
    input.KeyDown(Key::Escape);
    input.KeyDown(Key::Escape);
    input.Lift({121, 211});
  });
  source_.Queue([](Input&) {});

  Frame();
  using Kind = InputEvent::Kind;
  // Moves in a row fold into the last one, so (110, 200) gives way to (120, 210). The move to (5,
  // 5) stays because a press stands between them, and the repeated Escape is listed once.
  const std::vector<InputEvent> expected{{Kind::Move, {5, 5}},
                                         {Kind::Press, {100, 200}},
                                         {Kind::Move, {120, 210}},
                                         {Kind::Key, {0, 0}, Key::Escape},
                                         {Kind::Lift, {121, 211}}};
  EXPECT_EQ(input_.FrameEvents(), expected);
  Frame();
  EXPECT_TRUE(input_.FrameEvents().empty()) << "each frame lists its own";
}

// A second Input told each frame's listed events sees every frame as the first did.
TEST_F(InputTest, FrameEventsReportedAgainGiveTheSameFrames) {
  const std::vector<std::function<void(Input&)>> frames{
      [](Input& input) {
        input.Move({900, 100});
      },
      [](Input& input) {
        input.Press({500, 500});
        input.Move({510, 495});
        input.Move({515, 490});
      },
      [](Input& input) {
        input.Move({520, 495});
        // A lift followed by a new press in one frame ends with the pointer held, so the list must
        // keep their order for the replay to match.
        input.Lift({530, 490});
        input.Press({40, 40});
        input.KeyDown(Key::Q);
      },
      [](Input&) {},
      [](Input& input) {
        input.Lift({41, 42});
        input.Move({60, 60});
        input.KeyDown(Key::F1);
      },
  };
  for (const auto& frame : frames) source_.Queue(frame);
  Input copy;
  for (std::size_t index = 0; index < frames.size(); ++index) {
    Frame();
    // The copy starts its frame first, which clears the last frame's edges and delta; events
    // applied before that would be lost.
    copy.BeginFrame(nullptr, 0.0);
    for (const InputEvent& event : input_.FrameEvents()) event.ApplyTo(copy);
    EXPECT_EQ(StateOf(copy), StateOf(input_)) << "frame " << index;
    EXPECT_EQ(copy.PointerPosition(), input_.PointerPosition()) << "frame " << index;
    EXPECT_EQ(copy.PointerDelta(), input_.PointerDelta()) << "frame " << index;
    for (const Key key : {Key::Escape, Key::Q, Key::F1}) {
      EXPECT_EQ(copy.KeyWentDown(key), input_.KeyWentDown(key)) << "frame " << index << " key " << KeyName(key);
    }
    // The replayed input must list the same events again, so folding an already folded list
    // changes nothing.
    EXPECT_EQ(copy.FrameEvents(), input_.FrameEvents()) << "frame " << index;
  }
}

}  // namespace
}  // namespace platform
