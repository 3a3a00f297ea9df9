/*
 * Clears the target once, then has its drawers paint over one another, so the order of the passes
 * decides what ends up on top. The lighting is worked out once per frame, which gives the shadow
 * map and every camera the same sun. DrawFades runs after each camera and once more with null, and
 * each run picks out the fades that belong to that camera or to none.
 */
#include "platform/render/FrameRenderer.h"

#include <memory>

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sunlight.h"
#include "platform/render/gl/CircleFadeDrawer.h"
#include "platform/render/gl/SceneDrawer.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/render/gl/UiDrawer.h"

namespace platform {
namespace {

// The camera a fade plane hangs under: on its object or the nearest above.
const Camera* OwningCamera(const GameObject& object) {
  for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->GetParent()) {
    if (const Camera* camera = at->GetGameObject().GetComponent<Camera>()) return camera;
  }
  return nullptr;
}

}  // namespace

struct FrameRenderer::Drawers {
  Drawers() : scene(textures), ui(textures) {}

  // Members are built in the order they are declared, so the cache has to stand before the two
  // drawers that are handed it.
  TextureCache textures;
  SceneDrawer scene;
  CircleFadeDrawer fade;
  UiDrawer ui;
};

FrameRenderer::FrameRenderer() : drawers_(std::make_unique<Drawers>()) {}

// Defined here because unique_ptr can only delete Drawers where its type is complete.
FrameRenderer::~FrameRenderer() = default;

const SceneDrawer& FrameRenderer::Scene() const noexcept { return drawers_->scene; }

void FrameRenderer::Draw(World& world, unsigned framebuffer, glm::ivec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the scissor box and the depth mask, so either one left over from earlier drawing
  // would leave part of the old frame or its depth in place.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const Lighting sceneLighting = Sunlight::For(world, lighting);
  drawers_->scene.DrawShadows(world, sceneLighting, framebuffer);
  for (const Camera* camera : Camera::InDrawOrder(world)) {
    drawers_->scene.DrawCamera(world, *camera, sceneLighting);
    DrawFades(world, camera, size);
  }
  DrawFades(world, nullptr, size);

  drawers_->ui.DrawCanvases(world, glm::vec2(size));
}

void FrameRenderer::DrawFades(World& world, const Camera* camera, glm::ivec2 size) {
  glDisable(GL_SCISSOR_TEST);
  for (MeshRenderer* renderer : world.FindAll<MeshRenderer>()) {
    // A fade whose nearest camera is disabled matches neither a drawn camera nor null, so it is
    // not drawn at all.
    if (!renderer->IsVisible() || OwningCamera(renderer->GetGameObject()) != camera) continue;
    for (const auto& material : renderer->Materials()) {
      if (material->Shader() != "circle_fade") continue;
      drawers_->fade.Draw(*material, camera != nullptr ? camera->PixelRect() : glm::vec4(0.0f, 0.0f, size));
    }
  }
}

}  // namespace platform

