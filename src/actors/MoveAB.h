#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

// Flies its object in a straight line to a world point at a steady speed on
// game time, so bullet time slows it, and tells its listeners on arrival. The
// level flies the bullet and the camera holder with it.
class MoveAB final : public platform::Component {
 public:
  // Sets off for `end` at `speed` units per second of game time, from wherever
  // the object is now. A given `endAction` becomes the only arrival listener;
  // without one the listeners of the last flight hear this arrival too.
  void MoveGO(glm::vec3 end, float speed, std::function<void()> endAction = {});
  // Tells the arrival listeners now, if there are any.
  void EndMove();

  static void Describe(platform::TypeBuilder<MoveAB>& type) {
    type.Name("MoveAB").Operation("EndMove", &MoveAB::EndMove);
  }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  platform::Handle<platform::GameObject> _target;
  glm::vec3 _b{0.0f};
  float _speed = 0.0f;
  bool startMove = false;
  // Absent until a flight brings a listener.
  std::optional<std::vector<std::function<void()>>> m_MyEvent;
};
