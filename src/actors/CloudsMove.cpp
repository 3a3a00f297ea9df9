/*
 * Moves each child one step per frame along the enabled axes, after sending back any that has
 * reached the end object's coordinate on that axis. The child list is gathered once at creation,
 * so children added later do not scroll. The end position is read anew every frame, so the end
 * object may itself move.
 */
#include "actors/CloudsMove.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"

namespace {
constexpr int kAxisX = 0;
constexpr int kAxisY = 1;
constexpr int kAxisZ = 2;

// Where a cloud that has reached the end along `axis` starts again.
glm::vec3 WrappedRound(int axis, glm::vec3 place, float endZ) {
  switch (axis) {
    case kAxisX:
      return {0.0f, place.y, endZ};
    case kAxisY:
      return {place.x, 0.0f, endZ};
    default:
      // Keeps the overshoot: with endZ 100 and a cloud at 101 this gives -1, and a step of 2 then
      // puts it at 1.
      return {place.x, place.y, endZ - place.z};
  }
}
}  // namespace

void CloudsMove::OnCreated() {
  const platform::Transform& transform = GetTransform();
  cloudsCount = transform.ChildCount();
  clouds.clear();
  for (const platform::Transform* child : transform.Children()) clouds.emplace_back(child->GetGameObject());
  if (!endPos) {
    platform::ModuleLog(GetWorld().GetLog(), "clouds")
        .Error("{}: the CloudsMove needs \"endPos\" (a scene object); nothing scrolls", GetTransform().Path());
  }
}

void CloudsMove::OnFrame() {
  if (!endPos) return;
  const glm::vec3 end = endPos->GetTransform().LocalPosition();
  if (X) Scroll(kAxisX, endPosX, end);
  if (Y) Scroll(kAxisY, endPosY, end);
  if (Z) Scroll(kAxisZ, endPosZ, end);
}

void CloudsMove::Scroll(int axis, int& threshold, glm::vec3 end) {
  threshold = static_cast<int>(end[axis]);
  for (const platform::Handle<platform::GameObject>& cloud : clouds) {
    if (!cloud) continue;
    platform::Transform& transform = cloud->GetTransform();
    glm::vec3 place = transform.LocalPosition();
    // The test uses the truncated end, so an end at 99.7 already sends a cloud back at 99.
    if (static_cast<float>(threshold) - place[axis] <= 0.0f) place = WrappedRound(axis, place, end.z);
    place[axis] += speed;
    transform.SetLocalPosition(place);
  }
}
