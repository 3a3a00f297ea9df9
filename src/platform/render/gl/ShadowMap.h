#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

// The depth of the world as the sun sees it, over a square around a point of
// interest, for "flat" materials to tell whether the sun reaches them.
class ShadowMap {
 public:
  static constexpr int kSize = 2048;

  // Needs a current GL context.
  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds the map for drawing depth from the sun's side of `centre`, covering
  // `reach` world units each way; returns the sun's view-projection.
  glm::mat4 Begin(glm::vec3 centre, glm::vec3 sunDirection, float reach);
  [[nodiscard]] unsigned Texture() const noexcept { return texture_; }
  // World units from the map's near plane to its far plane for a reach.
  [[nodiscard]] static constexpr float DepthRange(float reach) noexcept { return reach * 4.0f; }

 private:
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
};

}  // namespace platform
