#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/Lighting.h"
#include "platform/render/gl/BatchShader.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/ShadowMap.h"

namespace platform {

class Camera;
class MeshRenderer;
class TextureCache;
class World;

// Draws the world as cameras see it: mesh renderers with their materials
// ("flat" lit by the sun and ambient light with the shadow map, "unlit" as
// they are), then sprites, trails and particles as camera-facing quads and
// ribbons over them. Materials with the "circle_fade" shader are not part of
// the world; FrameRenderer draws them as wipes.
//
// The cameras' matrices are left-handed and go straight to GL's clip space
// (see Camera); triangles are clockwise seen from the front (see Mesh), so GL
// culls with glFrontFace(GL_CW).
class SceneDrawer {
 public:
  // Needs a current GL context; throws RenderError if a shader does not build.
  explicit SceneDrawer(TextureCache& textures);

  // Once a frame before the cameras: the sun's view of what lies around the
  // main camera (or the origin). Leaves `framebuffer` bound.
  void DrawShadows(World& world, const Lighting& lighting, unsigned framebuffer);
  // Clears the camera's viewport as it asks and draws the world into it.
  void DrawCamera(World& world, const Camera& camera, const Lighting& lighting);

  [[nodiscard]] const GpuMeshCache& Meshes() const noexcept { return meshes_; }

 private:
  // Every visible mesh's sub-meshes whose material is see-through (alpha
  // below 1) or not, as `transparent` asks; `lit` sets each material's colour
  // and shading, the shadow pass leaves them.
  void DrawMeshes(World& world, ShaderProgram& program, bool transparent, bool lit);
  void DrawSprites(World& world, const Camera& camera, const glm::mat4& viewProjection);
  void DrawTrails(World& world, const Camera& camera, const glm::mat4& viewProjection);
  void DrawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection);

  TextureCache& textures_;
  ShaderProgram lit_;
  ShaderProgram depth_;
  BatchShader effects_;
  GpuMeshCache meshes_;
  ShadowMap shadowMap_;
  QuadBatch batch_;
  glm::mat4 sunViewProjection_{1.0f};
  bool shadowsDrawn_ = false;
};

}  // namespace platform
