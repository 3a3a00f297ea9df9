#pragma once

#include <deque>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

template <class T>
class EffectsStepper;

// A place the trail's object passed, and the game time it passed it.
struct TrailPoint {
  glm::vec3 position{0.0f};
  double time = 0.0;
};

// A ribbon drawn through the places its object has passed in the last `Time()`
// seconds of game time (a bullet's streak). While emitting, a new point is
// laid once a frame whenever the object has moved at least
// `minVertexDistance` from the last one; points older than `Time()` drop off.
//
// In a scene: {"type": "TrailRenderer", "time": 5, "width": 0.05, "color": [1, 1, 0.8]}.
class TrailRenderer final : public Renderer {
 public:
  static void Describe(TypeBuilder<TrailRenderer>& type);

  [[nodiscard]] float Time() const noexcept { return time_; }
  // Takes effect at once: points older than the new time drop off now.
  void SetTime(float seconds);
  // Removes every point; the trail starts again from where its object is.
  void Clear() { points_.clear(); }
  // Oldest first.
  [[nodiscard]] const std::deque<TrailPoint>& Points() const noexcept { return points_; }

  float width = 0.1f;  // world units
  Color color;
  bool emitting = true;
  float minVertexDistance = 0.1f;  // world units

 protected:
  void OnCreated() override;

 private:
  friend class EffectsStepper<TrailRenderer>;

  void Advance();
  void DropOlderThanTime();

  float time_ = 5.0f;
  std::deque<TrailPoint> points_;
};

}  // namespace platform
