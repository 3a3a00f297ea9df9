/*
 * Draws the circle wipe with one oversized triangle, leaving the fragment shader to work out how
 * much of each pixel the colour covers.
 */
#include "platform/render/gl/CircleFadeDrawer.h"

#include <cmath>

#include <epoxy/gl.h>

#include "platform/render/Material.h"

namespace platform {
namespace {

// One triangle that covers the whole viewport, made from the vertex index.
constexpr const char* kVertex = R"(
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// For a 600x800 rectangle the half diagonal is 500, so dilation 0 gives a radius of 255 and -1
// gives 510, past the corners. At 1 the radius is 0, where the two-pixel soft edge would leave the
// very middle half covered, hence the separate case for full cover.
constexpr const char* kFragment = R"(
uniform vec4 rect;
uniform vec4 color;
uniform float dilation;
out vec4 fragColor;
void main() {
  vec2 halfSize = rect.zw * 0.5;
  // A little past the corners at -1, so the open view shows no rim.
  float radius = (1.0 - clamp(dilation, -1.0, 1.0)) * 0.5 * length(halfSize) * 1.02;
  float away = length(gl_FragCoord.xy - (rect.xy + halfSize));
  float covered = dilation >= 1.0 ? 1.0 : smoothstep(radius - 1.0, radius + 1.0, away);
  fragColor = vec4(color.rgb, color.a * covered);
}
)";

}  // namespace

// The triangle has no vertex attributes, but a core profile still needs a vertex array bound to
// draw.
CircleFadeDrawer::CircleFadeDrawer() : program_("circle_fade", kVertex, kFragment) {
  glGenVertexArrays(1, &vertexArray_);
}

CircleFadeDrawer::~CircleFadeDrawer() { glDeleteVertexArrays(1, &vertexArray_); }

void CircleFadeDrawer::Draw(const Material& material, glm::vec4 pixelRect) {
  const Color color = material.GetColor();
  // The viewport confines the triangle to the rectangle. gl_FragCoord still counts from the
  // framebuffer's corner, which is why the shader is given the rectangle's position as well.
  glViewport(static_cast<GLint>(std::lround(pixelRect.x)), static_cast<GLint>(std::lround(pixelRect.y)),
             static_cast<GLsizei>(std::lround(pixelRect.z)), static_cast<GLsizei>(std::lround(pixelRect.w)));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("rect", pixelRect);
  program_.Set("color", glm::vec4(color.r, color.g, color.b, color.a));
  program_.Set("dilation", material.GetFloat("dilation"));
  glBindVertexArray(vertexArray_);
  // Indices 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), which enclose the whole
  // viewport.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Only blending is switched off again; the viewport, and depth testing and culling being off,
  // stay as set here for whatever draws next.
  glDisable(GL_BLEND);
}

}  // namespace platform
