#pragma once

#include <ostream>

namespace platform {

class World;

// The printed object tree of a world (`--dump-tree`): each scene, then each
// object by path with its flags and placement, and under it each component
// with its described fields as JSON values, each followed by its unit where
// it has one ("shakeAmount=0.25 world units").
class TreeDump {
 public:
  static void Write(const World& world, std::ostream& out);
};

}  // namespace platform
