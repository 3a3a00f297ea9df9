#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/haptics/HapticKind.h"
#include "platform/haptics/HapticRequest.h"

namespace platform {

class World;

// One-shot haptic feedback of a named kind, behind a global on/off switch.
// Every request is recorded, felt or not, for tests and the debug inspector; a
// device implementation only decides what the player feels.
//
// A world system so that each world has one: the program installs its own
// (LocalHaptics with the device it found); Of makes a device-less one for a
// world that has none, such as a test's.
class Haptics : public WorldSystem {
 public:
  // How many of the latest requests are kept.
  static constexpr std::size_t kRecordedRequests = 32;

  explicit Haptics(World& world) noexcept : world_(world) {}
  [[nodiscard]] static Haptics& Of(World& world);

  void Play(HapticKind kind, bool vibrationFallback);

  // On at start. Off, requests are still recorded but nothing is felt.
  void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }
  [[nodiscard]] bool Enabled() const noexcept { return enabled_; }

  // The latest requests, oldest first.
  [[nodiscard]] const std::deque<HapticRequest>& Requests() const noexcept { return requests_; }
  // For the debug inspector: the switch, then the latest `count` requests, oldest first.
  [[nodiscard]] std::vector<std::string> DebugLines(std::size_t count) const;

  void Step(World&) override {}

 protected:
  // Gives the player the feedback; false when this device cannot give it.
  virtual bool Perform(HapticKind kind, bool vibrationFallback) = 0;

 private:
  World& world_;
  std::deque<HapticRequest> requests_;
  bool enabled_ = true;
};

}  // namespace platform
