#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/AwayHold.h"
#include "app/Recording.h"
#include "platform/input/InputSource.h"

namespace platform {
class World;
}

namespace app {

// Plays a recording into a world, frame by frame: each PlayFrame gives the
// world the next recorded frame's screen, holds the game clock while the
// recorded window was away (as the window loop did), and runs the frame with
// its real time step; as the world's input source it reports, at that
// frame's input step, what the recorded frame's source reported.
class RecordingPlayer final : public platform::InputSource {
 public:
  explicit RecordingPlayer(std::shared_ptr<const Recording> recording);

  [[nodiscard]] const Recording& Recorded() const noexcept { return *recording_; }
  // Every recorded frame has been played.
  [[nodiscard]] bool Finished() const noexcept;
  [[nodiscard]] std::int64_t FramesPlayed() const noexcept { return played_; }
  // The recorded real seconds of the frames played so far.
  [[nodiscard]] double RealTimePlayed() const noexcept { return realTime_; }

  // Runs the next recorded frame; the player must be the world's input source.
  void PlayFrame(platform::World& world);
  void Poll(platform::Input& input, double realTime) override;

 private:
  std::shared_ptr<const Recording> recording_;
  std::size_t stretch_ = 0;
  std::int64_t withinStretch_ = 0;
  const RecordedFrame* playing_ = nullptr;
  std::int64_t played_ = 0;
  double realTime_ = 0.0;
  AwayHold away_;
};

}  // namespace app
