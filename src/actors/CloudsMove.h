#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

// Scrolls its children (clouds and the like) along any of the local axes by a
// fixed step every frame, and sends each one that reaches the far end back
// round.
class CloudsMove final : public platform::Component {
 public:
  // The far end of the range, in the same local space as the children.
  platform::Handle<platform::GameObject> endPos;
  // Local units per frame, whatever the frame time.
  float speed = 2.0f;
  // The axes to scroll along.
  bool X = false;
  bool Y = false;
  bool Z = false;

  static void Describe(platform::TypeBuilder<CloudsMove>& type) {
    type.Name("CloudsMove")
        .Field("endPos", &CloudsMove::endPos)
        .Field("speed", &CloudsMove::speed)
        .Field("X", &CloudsMove::X)
        .Field("Y", &CloudsMove::Y)
        .Field("Z", &CloudsMove::Z);
  }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  // Moves every cloud one step along `axis` (0 x, 1 y, 2 z), each that has
  // reached the end back round first; `threshold` is refreshed from the end.
  void Scroll(int axis, int& threshold, glm::vec3 end);

  std::vector<platform::Handle<platform::GameObject>> clouds;
  int cloudsCount = 0;
  // The end's local coordinates, truncated towards zero.
  int endPosX = 0;
  int endPosY = 0;
  int endPosZ = 0;
};
