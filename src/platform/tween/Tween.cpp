#include "platform/tween/Tween.h"

#include <algorithm>
#include <utility>

namespace platform {

Tween::Tween(Handle<Object> target, float duration, TweenOptions options, Begin begin)
    : target_(target),
      duration_(std::max(duration, 0.0f)),
      options_(std::move(options)),
      begin_(std::move(begin)) {
  options_.delay = std::max(options_.delay, 0.0f);
}

bool Tween::Start() {
  if (!apply_) apply_ = begin_(options_.ease);
  return static_cast<bool>(apply_);
}

namespace {

// Frame times summed in floats fall a hair short of a duration they add up to;
// a tween of exactly N frames should end on frame N, not N + 1.
constexpr float kEndSlack = 1e-5f;

}  // namespace

Tween::Outcome Tween::Advance(float seconds) {
  elapsed_ += seconds;
  if (elapsed_ < options_.delay) return target_ ? Outcome::Running : Outcome::Dropped;
  if (!Start()) return Outcome::Dropped;
  const float running = elapsed_ - options_.delay;
  const float progress = running + kEndSlack >= duration_ ? 1.0f : running / duration_;
  if (!apply_(progress)) return Outcome::Dropped;
  return progress >= 1.0f ? Outcome::Completed : Outcome::Running;
}

}  // namespace platform
