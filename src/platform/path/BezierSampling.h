#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/path/BezierPoints.h"
#include "platform/path/VertexPath.h"

namespace platform {

// The vertex path of a Bezier chain, in the space its points are given in.
// Vertices lie on the curve, at most `vertexSpacing` units of curve
// apart, and closer where it bends: the curve turns at most 4 degrees between
// two vertices, which keeps the sampled length within 0.05 % of the curve's.
//
// A closed chain gets a closing segment from its last anchor back to the first,
// with controls mirrored through those anchors from their neighbouring controls,
// so the path runs on through both anchors without a kink. A chain whose last
// anchor is its first already closes and gets no further segment.
//
// A spacing under 0.01 units is taken as 0.01.
//
// Points that do not fit the layout give a path of no vertex.
[[nodiscard]] VertexPath SampleBezier(const BezierPoints& points, bool closed, float vertexSpacing);

}  // namespace platform
