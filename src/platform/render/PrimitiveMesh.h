#pragma once

#include <optional>
#include <string_view>

#include "platform/render/Mesh.h"

namespace platform {

// The built-in shapes a mesh renderer can name instead of a mesh file.
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// Low-poly, flat-shaded meshes of the primitive shapes, centred on the origin
// and one unit across: the box, sphere and cylinder fit the unit cube; the
// capsule is two units high (half-sphere caps on a one-unit cylinder); the
// plane lies in xz facing up (+y); the quad stands in xy facing -z, towards a
// camera that looks along +z. One sub-mesh each.
class PrimitiveMesh {
 public:
  [[nodiscard]] static Mesh Build(PrimitiveShape shape);
  // "box", "sphere", "capsule", "cylinder", "plane", "quad".
  [[nodiscard]] static std::optional<PrimitiveShape> Named(std::string_view name) noexcept;
};

}  // namespace platform
