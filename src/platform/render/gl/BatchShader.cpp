/*
 * Holds the shaders that draw coloured, textured triangles and sets them up for a batch.
 */
#include "platform/render/gl/BatchShader.h"

#include <epoxy/gl.h>

namespace platform {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 viewProjection;
out vec2 textureUv;
out vec4 tint;
void main() {
  textureUv = uv;
  tint = colour;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// The spot multiplies the texture's alpha rather than replacing the texture. Measured in uv from
// the centre, it is full up to 0.3, half at 0.4 and gone at 0.5, so a quad's uv must span 0 to 1
// to show the whole spot.
constexpr const char* kFragment = R"(
in vec2 textureUv;
in vec4 tint;
uniform sampler2D image;
uniform int roundSpot;
out vec4 fragColor;
void main() {
  vec4 colour = tint * texture(image, textureUv);
  if (roundSpot != 0) colour.a *= 1.0 - smoothstep(0.3, 0.5, length(textureUv - vec2(0.5)));
  fragColor = colour;
}
)";

}  // namespace

BatchShader::BatchShader() : program_("batch", kVertex, kFragment) {}

// Blending and depth state are not touched here, so they stay as the caller set them.
void BatchShader::Begin(const glm::mat4& viewProjection, unsigned texture, bool roundSpot) {
  program_.Use();
  program_.Set("viewProjection", viewProjection);
  // This is the index of the texture unit, matching GL_TEXTURE0 below, not the texture's name.
  program_.Set("image", 0);
  program_.Set("roundSpot", roundSpot ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace platform
