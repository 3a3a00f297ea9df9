#pragma once

namespace platform {

class World;

// The inspector's sections on what the engine's services hold: the store's
// entries, the latest haptic requests (newest last, as in a log) and the
// latest ad events (newest first), since a desktop has nothing to feel the one
// on and shows no real ads for the other. Builds ImGui calls into the frame
// begun.
class RecordsPanel {
 public:
  static void BuildStore(const World& world);
  static void BuildHaptics(const World& world);
  // The sound switch and the latest sounds played, newest first.
  static void BuildSounds(const World& world);
  static void BuildAds(const World& world);
};

}  // namespace platform
