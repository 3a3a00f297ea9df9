// The built-in shapes: sizes, counts, and that every triangle faces outwards
// with the winding the drawing code culls by.

#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace platform {
namespace {

// Checks the meshes that PrimitiveMesh::Build returns. One parameterised test runs for each
// ShapeCase and holds the mesh to the case's extent, to matching index and normal arrays and to
// triangles that face outwards. The plain tests after it pin vertex counts, the sphere's radius
// and the lookup by name. Each test builds its own meshes, so they share no state and can run in
// any order.
struct ShapeCase {
  const char* name;
  PrimitiveShape shape;
  glm::vec3 extent;  // half the size on each axis
};

class PrimitiveMeshTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, NormalsAreUnitOutwardAndAgreeWithTheClockwiseWinding) {
  const Mesh mesh = PrimitiveMesh::Build(GetParam().shape);
  ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  ASSERT_GT(mesh.TriangleCount(), 0u);
  ASSERT_EQ(mesh.subMeshes.size(), 1u);
  EXPECT_EQ(mesh.subMeshes[0].firstIndex, 0u);
  EXPECT_EQ(mesh.subMeshes[0].indexCount, mesh.indices.size());

  // The starting bounds lie far outside every shape, so the first position replaces both. Checking
  // both ends also pins the centre to the origin, and an extent of 0, as for the plane's y,
  // demands a mesh with no thickness.
  glm::vec3 low(1e9f);
  glm::vec3 high(-1e9f);
  for (const glm::vec3 position : mesh.positions) {
    low = glm::min(low, position);
    high = glm::max(high, position);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(low[axis], -GetParam().extent[axis], 1e-5f) << "axis " << axis;
    EXPECT_NEAR(high[axis], GetParam().extent[axis], 1e-5f) << "axis " << axis;
  }

  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const glm::vec3 a = mesh.positions[mesh.indices[3 * t]];
    const glm::vec3 b = mesh.positions[mesh.indices[3 * t + 1]];
    const glm::vec3 c = mesh.positions[mesh.indices[3 * t + 2]];
    // Corners (0,0,0), (0,1,0), (1,0,0) give (0,1,0) x (1,0,0) = (0,0,-1), the way the quad must
    // face. A triangle without area normalises to NaN, which fails the comparisons below.
    const glm::vec3 front = glm::normalize(glm::cross(b - a, c - a));
    const glm::vec3 centre = (a + b + c) / 3.0f;
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const glm::vec3 normal = mesh.normals[mesh.indices[3 * t + corner]];
      EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f) << "triangle " << t;
      // A dot product of 0.999 allows about 2.6 degrees, enough for smooth normals on a finely
      // divided curve to differ a little from the flat triangle.
      EXPECT_GT(glm::dot(normal, front), 0.999f) << "triangle " << t << " is not wound clockwise from its front";
    }
    // Every shape is convex about its centre; the flat ones face one way.
    if (GetParam().shape == PrimitiveShape::Plane) {
      EXPECT_GT(front.y, 0.999f);
    } else if (GetParam().shape == PrimitiveShape::Quad) {
      EXPECT_LT(front.z, -0.999f);
    } else {
      // This works because the origin lies inside a solid shape. On a plane or quad through the
      // origin the product would be 0, hence the separate branches above.
      EXPECT_GT(glm::dot(front, centre), 0.0f) << "triangle " << t << " faces inwards";
    }
  }
}

// The last argument turns each name into part of the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         testing::Values(ShapeCase{"box", PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{"sphere", PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{"capsule", PrimitiveShape::Capsule, {0.5f, 1.0f, 0.5f}},
                                         ShapeCase{"cylinder", PrimitiveShape::Cylinder, {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{"plane", PrimitiveShape::Plane, {0.5f, 0.0f, 0.5f}},
                                         ShapeCase{"quad", PrimitiveShape::Quad, {0.5f, 0.5f, 0.0f}}),
                         [](const testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });

// A box has six faces with four corners each, so 24 vertices instead of 8, which lets every corner
// carry its own face's normal. Two triangles per face make 12.
TEST(PrimitiveMeshCountsTest, FlatFacesShareNoVerticesWithTheirNeighbours) {
  const Mesh box = PrimitiveMesh::Build(PrimitiveShape::Box);
  EXPECT_EQ(box.positions.size(), 24u);
  EXPECT_EQ(box.TriangleCount(), 12u);
  for (const PrimitiveShape flat : {PrimitiveShape::Plane, PrimitiveShape::Quad}) {
    const Mesh mesh = PrimitiveMesh::Build(flat);
    EXPECT_EQ(mesh.positions.size(), 4u);
    EXPECT_EQ(mesh.TriangleCount(), 2u);
  }
}

TEST(PrimitiveMeshCountsTest, SphereVerticesLieOnItsSurface) {
  for (const glm::vec3 position : PrimitiveMesh::Build(PrimitiveShape::Sphere).positions) {
    EXPECT_NEAR(glm::length(position), 0.5f, 1e-5f);
  }
}

TEST(PrimitiveMeshCountsTest, NamesFindTheirShapes) {
  EXPECT_EQ(PrimitiveMesh::Named("capsule"), PrimitiveShape::Capsule);
  EXPECT_EQ(PrimitiveMesh::Named("quad"), PrimitiveShape::Quad);
  // Case matters in the lookup: the capitalised name yields nullopt, not a default shape.
  EXPECT_EQ(PrimitiveMesh::Named("Box"), std::nullopt);
}

}  // namespace
}  // namespace platform
