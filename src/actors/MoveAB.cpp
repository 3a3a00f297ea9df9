#include "actors/MoveAB.h"

#include <utility>

#include <glm/geometric.hpp>

#include "platform/core/MoveTowards.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {
// Closer than this, world units, the object has arrived.
constexpr float kArrived = 0.001f;
}  // namespace

void MoveAB::OnCreated() { _target = GetGameObject(); }

void MoveAB::MoveGO(glm::vec3 end, float speed, std::function<void()> endAction) {
  _b = end;
  _speed = speed;
  startMove = true;
  if (endAction) m_MyEvent.emplace(std::vector<std::function<void()>>{std::move(endAction)});
}

void MoveAB::EndMove() {
  if (!m_MyEvent) return;
  // A listener may start the next flight and so replace the list it is being called from.
  const std::vector<std::function<void()>> listeners = *m_MyEvent;
  for (const std::function<void()>& listener : listeners) listener();
}

void MoveAB::OnFrame() {
  if (!startMove || !_target) return;
  platform::Transform& moving = _target->GetTransform();
  moving.SetPosition(platform::MoveTowards(moving.Position(), _b, _speed * GetWorld().GetTime().DeltaTime()));
  if (glm::distance(moving.Position(), _b) < kArrived) {
    startMove = false;
    EndMove();
  }
}
