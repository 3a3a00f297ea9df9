/*
 * Finds the transform a mark should hang from: the surface itself if evenly scaled, otherwise one
 * child holder that cancels the scale, made on first need and found by name afterwards.
 */
#include "effects/MarksHolder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {

// How far apart a surface's scales may be and still count as even.
constexpr float kEvenness = 1e-4f;

// Signs are ignored, so a mirrored scale counts as even. The slack grows with the size: 0.005 at
// scale 50, but never below 0.0001.
bool Even(glm::vec3 scale) {
  const float reference = std::abs(scale.x);
  const float slack = kEvenness * std::max(reference, 1.0f);
  return std::abs(std::abs(scale.y) - reference) <= slack && std::abs(std::abs(scale.z) - reference) <= slack;
}

// A scale near zero has no usable inverse and is left at 1.
float Undo(float scale) { return std::abs(scale) > 1e-6f ? 1.0f / scale : 1.0f; }

}  // namespace

platform::Transform& MarksHolder::On(platform::World& world, platform::Transform& surface) {
  const glm::vec3 scale = surface.LossyScale();
  if (Even(scale)) return surface;
  for (int index = 0; index < surface.ChildCount(); ++index) {
    platform::Transform& child = surface.GetChild(index);
    if (child.GetGameObject().Name() == kName) return child;
  }
  platform::Transform& holder = world.CreateObject(std::string(kName), &surface).GetTransform();
  // A surface scaled (2, 1, 4) gets a holder scaled (0.5, 1, 0.25), which multiplies out to 1 on
  // each axis.
  holder.SetLocalScale({Undo(scale.x), Undo(scale.y), Undo(scale.z)});
  return holder;
}
