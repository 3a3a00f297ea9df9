#include "platform/path/BezierPath.h"

#include <algorithm>
#include <utility>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/path/BezierSampling.h"

namespace platform {

void BezierPath::SetPoints(std::vector<glm::vec3> anchorsAndControls) {
  if (anchorsAndControls == points.values) return;
  points.values = std::move(anchorsAndControls);
  NotifyChanged();
}

void BezierPath::SetClosed(bool closedPath) {
  if (closedPath == closed) return;
  closed = closedPath;
  NotifyChanged();
}

const VertexPath& BezierPath::Path() const {
  const bool moved = pathPlacement_.Changed(GetTransform());
  const bool reshaped = !pathMade_ || points != pathSource_.points || closed != pathSource_.closed ||
                        vertexSpacing != pathSource_.vertexSpacing;
  if (!moved && !reshaped) return path_;
  pathMade_ = true;
  if (reshaped) pathSource_ = {points, closed, vertexSpacing};
  if (points.SegmentCount() == 0) {
    if (reshaped) {
      GetWorld().GetLog().Warn("'{}': BezierPath points: {} points do not make anchor, control, control, anchor, ... "
                               "(3n + 1, at least 4); the path stays at the object",
                               GetTransform().Path(), points.values.size());
    }
    path_ = VertexPath({GetTransform().Position()}, false);
    return path_;
  }
  const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
  BezierPoints worldPoints;
  worldPoints.values.reserve(points.values.size());
  for (const glm::vec3& local : points.values) worldPoints.values.emplace_back(toWorld * glm::vec4(local, 1.0f));
  path_ = SampleBezier(worldPoints, closed, vertexSpacing);
  return path_;
}

void BezierPath::Subscribe(Handle<Component> subscriber, std::function<void()> onChanged) {
  Unsubscribe(subscriber);
  subscriptions_.push_back({subscriber, std::move(onChanged)});
}

void BezierPath::Unsubscribe(Handle<Component> subscriber) {
  std::erase_if(subscriptions_, [&](const Subscription& held) { return held.subscriber == subscriber; });
}

bool BezierPath::IsSubscribed(const Handle<Component>& subscriber) const noexcept {
  return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                     [&](const Subscription& held) { return held.subscriber == subscriber; });
}

void BezierPath::NotifyChanged() {
  std::erase_if(subscriptions_, [](const Subscription& held) { return !held.subscriber; });
  // A callback may subscribe or unsubscribe others; those it drops are not called after it.
  const std::vector<Subscription> notified = subscriptions_;
  for (const Subscription& held : notified) {
    if (held.subscriber && IsSubscribed(held.subscriber)) held.onChanged();
  }
}

}  // namespace platform
