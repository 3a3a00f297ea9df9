#include "platform/path/BezierPath.h"

#include <algorithm>
#include <utility>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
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
  if (reshaped) {
    pathSource_ = {points, closed, vertexSpacing};
    localPath_ = SampleBezier(points, closed, vertexSpacing);
    if (points.SegmentCount() == 0) {
      GetWorld().GetLog().Warn("'{}': BezierPath points: {} points do not make anchor, control, control, anchor, ... "
                               "(3n + 1, at least 4); the path stays at the object",
                               GetTransform().Path(), points.values.size());
    }
  }
  if (localPath_.Vertices().empty()) {
    path_ = VertexPath({GetTransform().Position()}, false);
    return path_;
  }
  // Moving the object only carries the sampled vertices along: sampling the
  // curve again would cost far more, on every frame a road moves.
  const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
  const std::vector<glm::vec3>& local = localPath_.Vertices();
  // A closed path's list ends with a copy of its first vertex, which the vertex path adds itself.
  const std::size_t count = localPath_.IsClosed() ? local.size() - 1 : local.size();
  std::vector<glm::vec3> placed;
  placed.reserve(count);
  for (std::size_t i = 0; i < count; ++i) placed.emplace_back(toWorld * glm::vec4(local[i], 1.0f));
  path_ = VertexPath(std::move(placed), localPath_.IsClosed());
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
