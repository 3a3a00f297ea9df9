#pragma once

namespace platform {

class ComponentTypes;

// Every component type the engine itself offers (cameras and renderers,
// colliders and bodies, animation, the interface, paths, the ad overlays),
// registered in one call, so a program or a test that loads scenes naming
// them need not list them again.
class EngineTypes {
 public:
  static void RegisterAll(ComponentTypes& types);
};

}  // namespace platform
