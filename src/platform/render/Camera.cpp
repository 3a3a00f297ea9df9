#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Name("Camera")
      // A view 0 or 180 degrees wide, or a near plane at or behind the eye, leaves nothing to project.
      .Field("fieldOfView", &Camera::fieldOfView_).Above(0).Below(180).Unit("degrees")
      .Field("nearClip", &Camera::nearClip_).Above(0).Unit("world units")
      .Field("farClip", &Camera::farClip_).Unit("world units")
      .Field("viewport", &Camera::viewport_)
      .Field("depth", &Camera::depth_)
      .Field("clear", &Camera::clear_)
      .Field("clearColor", &Camera::clearColor_);
}

Camera* Camera::Main(const World& world) {
  for (Camera* camera : world.FindAll<Camera>()) {
    if (camera->Enabled() && camera->GetGameObject().CompareTag(kMainCameraTag)) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::InDrawOrder(const World& world) {
  std::vector<Camera*> cameras = world.FindAll<Camera>();
  std::erase_if(cameras, [](const Camera* camera) { return !camera->Enabled(); });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
  return cameras;
}

glm::vec4 Camera::PixelRect() const noexcept {
  const glm::vec2 screen = GetWorld().GetInput().ScreenSize();
  return {viewport_.x * screen.x, viewport_.y * screen.y, viewport_.z * screen.x, viewport_.w * screen.y};
}

float Camera::Aspect() const noexcept {
  const glm::vec4 rect = PixelRect();
  return rect.w > 0.0f ? rect.z / rect.w : 1.0f;
}

glm::vec3 Camera::Forward() const noexcept { return GetTransform().Forward(); }

glm::mat4 Camera::ViewMatrix() const noexcept {
  // Scale is left out: a camera sees the same whatever its object's scale.
  const Transform& transform = GetTransform();
  return glm::mat4_cast(glm::conjugate(transform.Rotation())) * glm::translate(glm::mat4(1.0f), -transform.Position());
}

glm::mat4 Camera::ProjectionMatrix() const noexcept {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), nearClip_, farClip_);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const noexcept {
  const glm::vec4 eye = ViewMatrix() * glm::vec4(worldPoint, 1.0f);
  const glm::vec4 clip = ProjectionMatrix() * eye;
  // The projection puts the distance ahead into w. A point level with the
  // camera has no pixel; it is taken as a hair ahead rather than divided by 0.
  const float ahead = clip.w != 0.0f ? clip.w : 1e-6f;
  const glm::vec2 normalised = glm::vec2(clip) / ahead;
  const glm::vec4 rect = PixelRect();
  const glm::vec2 pixel = glm::vec2(rect.x, rect.y) + (normalised * 0.5f + 0.5f) * glm::vec2(rect.z, rect.w);
  return {pixel, eye.z};
}

Camera::Ray Camera::ScreenPointToRay(glm::vec2 pixel) const noexcept {
  const glm::vec4 rect = PixelRect();
  const glm::vec2 normalised = (pixel - glm::vec2(rect.x, rect.y)) / glm::vec2(rect.z, rect.w) * 2.0f - 1.0f;
  // In the camera's frame the pixel lies on the plane one unit ahead at this
  // offset from the centre.
  const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f);
  const glm::vec3 ahead(normalised.x * halfHeight * Aspect(), normalised.y * halfHeight, 1.0f);
  const Transform& transform = GetTransform();
  const glm::quat rotation = transform.Rotation();
  return Ray{transform.Position() + rotation * (ahead * nearClip_), glm::normalize(rotation * ahead)};
}

}  // namespace platform
