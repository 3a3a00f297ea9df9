#pragma once

#include <optional>

#include "app/FingerAim.h"
#include "app/ScriptActionHandler.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace app {

// Carries out {"aim": SELECTOR}: waits while a bullet is in flight (15 s at
// most, then the aim is skipped), then a
// FingerAim drags the view onto the object, holds until the shot fires (or
// 15 s pass) and lifts. The selector is an object path (World::Find), or a
// component type for the first active object carrying it; for Enemy the
// first still alive.
class ScriptAim final : public ScriptActionHandler {
 public:
  explicit ScriptAim(platform::World& world) noexcept : world_(world) {}

  ActionProgress Step(const ScriptEvent& event, platform::Input& input, double realTime) override;

 private:
  // The object the selector names; null, with a log line, when there is none.
  [[nodiscard]] platform::GameObject* Find(const ScriptEvent& event) const;

  platform::World& world_;
  std::optional<FingerAim> finger_;
  // When this aim first found a bullet in flight, in real seconds.
  std::optional<double> flightSeenAt_;
};

}  // namespace app
