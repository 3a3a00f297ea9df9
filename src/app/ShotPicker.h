#pragma once

#include <utility>
#include <vector>

#include "platform/core/Handle.h"

class Level;

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace app {

// What the automated player shoots next, judged as a player judges it: from
// where things stand in the scene and what still stands, never from the
// game's bookkeeping beyond the bullets the ammunition panel shows.
//
// The best shot takes the most targets: a barrel whose blast (or chain of
// blasts) reaches two standing targets beats either of them, unless it would
// burn a civilian too, and a hanging load goes when it hangs over more targets
// than one, or over one the finger could not get a clean shot at. A money prop
// is shot first while there are bullets to spare. Among equal shots the one
// nearest the view's centre goes first. Whatever the finger has given up on
// waits behind everything it has not, so a target behind a passing civilian
// is tried again later.
class ShotPicker {
 public:
  explicit ShotPicker(platform::World& world) noexcept : world_(world) {}

  // The object to aim at; null when nothing is left to shoot.
  [[nodiscard]] platform::GameObject* Next(const Level& level) const;

  // The finger gave up on `object`: without a clean shot, it goes behind the rest.
  void GaveUpOn(platform::GameObject& object);

 private:
  [[nodiscard]] int GiveUpsOn(const platform::GameObject& object) const;

  platform::World& world_;
  std::vector<std::pair<platform::Handle<platform::GameObject>, int>> giveUps_;
};

}  // namespace app
