// Internal to the physics: only its own sources include this header.
#pragma once

#include <vector>

#include "platform/physics/detail/Contact.h"

class btCollisionObject;

namespace platform {

// Gathers, during a step's narrow phase, every pair of a trigger and another
// collider of another object that share some volume. A trigger only needs that
// yes or no, so the shapes are tested in closed form, as they stand when the
// step begins, and no contact manifold is ever made for a trigger.
class TriggerSensor {
 public:
  void BeginStep() noexcept { touching_.clear(); }
  // Two collision objects whose bounds overlap, one of them a trigger.
  void Sense(const btCollisionObject& first, const btCollisionObject& second);
  // This step's pairs, in order, each once.
  [[nodiscard]] std::vector<Contact>& Touching();

 private:
  std::vector<Contact> touching_;
};

}  // namespace platform
