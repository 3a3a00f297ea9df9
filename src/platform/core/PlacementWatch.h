#pragma once

#include <cstdint>

namespace platform {

class Transform;

// Tells whether a transform's world placement may have changed since the last
// look, from the change counts of it and of each ancestor. A transform's count
// grows when it is given another parent, so while its own count stands its
// chain of ancestors is the same chain; and as every count only grows, their
// sum stands exactly while each of them does. Two numbers say it all.
class PlacementWatch {
 public:
  bool Changed(const Transform& transform);

 private:
  bool seen_ = false;
  std::uint32_t own_ = 0;
  std::uint64_t ancestors_ = 0;
};

}  // namespace platform
