/*
 * Keeps a trail as a queue of timed points, new ones added at the back and expired ones dropped
 * from the front.
 */
#include "platform/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/EffectsStepper.h"

namespace platform {

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
  type.Name("TrailRenderer")
      .Field("time", &TrailRenderer::time_)
      .Field("width", &TrailRenderer::width)
      .Field("color", &TrailRenderer::color)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Operation("SetTime", &TrailRenderer::SetTime)
      .Operation("Clear", &TrailRenderer::Clear);
  DescribeRenderer(type);
}

void TrailRenderer::OnCreated() { EffectsStepper<TrailRenderer>::Of(GetWorld()).Add(*this); }

void TrailRenderer::SetTime(float seconds) {
  time_ = seconds;
  DropOlderThanTime();
}

void TrailRenderer::Advance() {
  const glm::vec3 position = GetTransform().Position();
  // Distance is measured from the last point laid, not from the last frame, so slow movement adds
  // up: at 0.04 a frame in a straight line and a minimum of 0.1, the third frame lays a point.
  if (emitting && (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance)) {
    points_.push_back(TrailPoint{position, GetWorld().GetTime().GameTime()});
  }
  // Runs even when not emitting, so a stopped trail still runs out.
  DropOlderThanTime();
}

// Points are in time order, so the loop can stop at the first one young enough; one exactly
// `time_` seconds old stays.
void TrailRenderer::DropOlderThanTime() {
  const double now = GetWorld().GetTime().GameTime();
  while (!points_.empty() && now - points_.front().time > time_) points_.pop_front();
}

}  // namespace platform
