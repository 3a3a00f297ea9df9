#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "actors/Citizen.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "shared/SceneConventions.h"

namespace leveltest {

enum class Struck { Target, Civilian, Other };

// Whether the scope zooms on a target and what its shot would strike.
struct Sight {
  bool zooms = false;
  Struck shot = Struck::Other;
};

// What the scope's probe and the shot meet on the way from the view's pivot
// to the centre of the zoom volume of the target at `path` among the level's
// characters ("Stall dealer", "Lorry/Gunman").
inline Sight LookAt(platform::World& world, const Level& level, const std::string& path) {
  std::string full(object_name::kCharacters);
  full += '/';
  full += path;
  const platform::GameObject* target = world.Find(full);
  const platform::GameObject* volume = world.Find(full + "/Zoom volume");
  if (target == nullptr || volume == nullptr) {
    ADD_FAILURE() << full << " or its zoom volume is missing";
    return {};
  }
  const auto* shape = volume->GetComponent<platform::Collider>();
  const glm::vec3 from = level.camHolder->GetTransform().Position();
  const glm::vec3 toward = volume->GetTransform().TransformPoint(shape->center) - from;
  platform::PhysicsWorld& physics = platform::PhysicsWorld::Of(world);

  Sight sight;
  const auto probe = physics.RayCast(from, toward, Level::kRayLength);
  sight.zooms = probe && probe->GetGameObject() == volume;
  const auto shot = physics.RayCast(from, toward, Level::kRayLength, Level::kShotLayers);
  if (shot && shot->GetTransform()->IsChildOf(target->GetTransform())) {
    sight.shot = Struck::Target;
  } else if (shot && shot->GetGameObject()->GetComponentInParent<Citizen>() != nullptr) {
    sight.shot = Struck::Civilian;
  }
  return sight;
}

// The longest stretch of consecutive frames of `frame` seconds for which `frames` holds, in seconds.
inline double Longest(const std::vector<bool>& frames, double frame) {
  int longest = 0;
  int current = 0;
  for (const bool on : frames) {
    current = on ? current + 1 : 0;
    longest = std::max(longest, current);
  }
  return longest * frame;
}

// The share of frames that hold.
inline double Share(const std::vector<bool>& frames) {
  return static_cast<double>(std::count(frames.begin(), frames.end(), true)) / static_cast<double>(frames.size());
}

// How many separate stretches of frames hold.
inline int Stretches(const std::vector<bool>& frames) {
  int count = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i] && (i == 0 || !frames[i - 1])) ++count;
  }
  return count;
}

}  // namespace leveltest
