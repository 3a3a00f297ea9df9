#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Transform;

// Tells whether a transform's world placement may have changed since the last
// look, from the change counts of it and of each ancestor, level by level.
class PlacementWatch {
 public:
  bool Changed(const Transform& transform);

 private:
  std::vector<std::uint32_t> counts_;
};

}  // namespace platform
