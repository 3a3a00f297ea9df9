#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

class World;

// What a camera clears its part of the screen to before it draws.
enum class CameraClear { Color, Depth, Nothing };

constexpr std::array<EnumName<CameraClear>, 3> NamesOf(CameraClear) {
  return {{{CameraClear::Color, "color"}, {CameraClear::Depth, "depth"}, {CameraClear::Nothing, "nothing"}}};
}

// A view into the world from its object's transform, looking along the
// object's forward axis (+z) with its up axis (+y) up, drawn into a part of the
// screen (the viewport). Cameras draw lowest depth first, so a preview camera
// with a higher depth draws over the level camera inside its panel.
//
// Matrices, for the GL backend: ViewMatrix takes world points into the
// camera's own frame, which is left-handed like the world (x right, y up, z
// ahead). ProjectionMatrix takes that frame straight to GL clip space, whose
// normalised device coordinates are left-handed too (z from -1 at the near
// plane to 1 at the far plane), so no axis flip is needed anywhere: draw with
// ProjectionMatrix() * ViewMatrix() * model, glViewport(PixelRect()), the
// default depth range and glFrontFace(GL_CW) (see Mesh for the winding).
class Camera final : public Component {
 public:
  struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  };

  static constexpr std::string_view kMainCameraTag = "MainCamera";

  static void Describe(TypeBuilder<Camera>& type);

  // The first enabled camera, in scene order, on an active object tagged
  // "MainCamera"; null when there is none.
  [[nodiscard]] static Camera* Main(const World& world);
  // Every enabled camera on an active object, lowest depth first and in scene
  // order among equal depths: the order they draw in.
  [[nodiscard]] static std::vector<Camera*> InDrawOrder(const World& world);

  // Vertical, in degrees.
  [[nodiscard]] float FieldOfView() const noexcept { return fieldOfView_; }
  void SetFieldOfView(float degrees) noexcept { fieldOfView_ = degrees; }
  [[nodiscard]] float NearClip() const noexcept { return nearClip_; }
  void SetNearClip(float distance) noexcept { nearClip_ = distance; }
  [[nodiscard]] float FarClip() const noexcept { return farClip_; }
  void SetFarClip(float distance) noexcept { farClip_ = distance; }
  // The part of the screen it draws into as (x, y, width, height) in fractions
  // of the screen, from the bottom-left corner; (0, 0, 1, 1) is all of it.
  [[nodiscard]] glm::vec4 Viewport() const noexcept { return viewport_; }
  void SetViewport(glm::vec4 viewport) noexcept { viewport_ = viewport; }
  [[nodiscard]] float Depth() const noexcept { return depth_; }
  void SetDepth(float depth) noexcept { depth_ = depth; }
  [[nodiscard]] CameraClear Clear() const noexcept { return clear_; }
  void SetClear(CameraClear clear) noexcept { clear_ = clear; }
  [[nodiscard]] Color ClearColor() const noexcept { return clearColor_; }
  void SetClearColor(Color color) noexcept { clearColor_ = color; }

  // The viewport in pixels of the actual screen: (x, y, width, height) from
  // the bottom-left corner.
  [[nodiscard]] glm::vec4 PixelRect() const noexcept;
  // Width over height of the pixel rect.
  [[nodiscard]] float Aspect() const noexcept;
  [[nodiscard]] glm::vec3 Forward() const noexcept;
  [[nodiscard]] glm::mat4 ViewMatrix() const noexcept;
  [[nodiscard]] glm::mat4 ProjectionMatrix() const noexcept;

  // x and y: the pixel of the actual screen (origin bottom-left) the point is
  // drawn at; z: its distance ahead of the camera in world units along the
  // forward axis, negative for a point behind the camera (whose x and y are
  // then mirrored and mean nothing).
  [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const noexcept;
  // The ray from the near plane through a pixel of the actual screen; the
  // centre of the viewport gives the camera's position moved to the near plane
  // and its forward direction.
  [[nodiscard]] Ray ScreenPointToRay(glm::vec2 pixel) const noexcept;

 private:
  float fieldOfView_ = 60.0f;
  float nearClip_ = 0.3f;
  float farClip_ = 1000.0f;
  glm::vec4 viewport_{0.0f, 0.0f, 1.0f, 1.0f};
  float depth_ = 0.0f;
  CameraClear clear_ = CameraClear::Color;
  Color clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace platform
