#pragma once

#include <glm/mat4x4.hpp>

#include "platform/render/gl/ShaderProgram.h"

namespace platform {

// The program that draws QuadBatch triangles: each vertex's colour times a
// texture, or times a soft round spot (particles) instead.
class BatchShader {
 public:
  // Needs a current GL context.
  BatchShader();

  // Uses the program with this projection and texture unit 0 holding `texture`.
  void Begin(const glm::mat4& viewProjection, unsigned texture, bool roundSpot = false);

 private:
  ShaderProgram program_;
};

}  // namespace platform
