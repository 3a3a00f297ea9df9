#pragma once

#include <ostream>

namespace platform {

class World;

// The printed object tree of a world (`--dump-tree`, the debug overlay): each
// scene, then each object by path with its flags and placement, and under it
// each component with its described fields as JSON values.
class TreeDump {
 public:
  static void Write(const World& world, std::ostream& out);
};

}  // namespace platform
