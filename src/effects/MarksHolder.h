#pragma once

#include <string_view>

namespace platform {
class Transform;
class World;
}  // namespace platform

// Where a mark or a splat sticks to a surface. A surface stretched unevenly
// (a street 80 units long and 5 wide, a ground 160 by 1 by 160) would shear
// a mark turned against its axes, or stretch a splat laid on its top into a
// streak, so on such a surface marks hang under a holder that undoes its
// scale: under it a mark keeps its own shape, and still moves and goes with
// the surface. An evenly scaled surface takes its marks itself.
class MarksHolder final {
 public:
  static constexpr std::string_view kName = "Marks holder";

  // The surface, or the holder made on it the first time it is asked for.
  [[nodiscard]] static platform::Transform& On(platform::World& world, platform::Transform& surface);
};
