#include "platform/core/Random.h"

#include <algorithm>

namespace platform {
namespace {

// 24 bits: every value k / (2^24 - 1) is exact in a float, and k = 2^24 - 1
// gives exactly 1, so both ends of [0, 1] are reachable.
constexpr std::uint32_t kValueBits = 24;
constexpr float kValueMax = static_cast<float>((1u << kValueBits) - 1u);

}  // namespace

Random::Random(std::uint32_t seed) noexcept : engine_(seed) {}

void Random::Seed(std::uint32_t seed) noexcept { engine_.seed(seed); }

int Random::Range(int min, int max) noexcept {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Draws at or above the last whole multiple of span would favour the low
  // values under the modulo, so they are drawn again.
  constexpr std::uint64_t kDraws = std::uint64_t{1} << 32;
  const std::uint64_t limit = kDraws - kDraws % span;
  std::uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Value() noexcept {
  return static_cast<float>(engine_() >> (32 - kValueBits)) / kValueMax;
}

float Random::Range(float min, float max) noexcept {
  // Rounding in min + span * t can land a hair outside the ends.
  const float value = min + (max - min) * Value();
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

glm::vec3 Random::InsideUnitSphere() noexcept {
  for (;;) {
    const glm::vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (point.x * point.x + point.y * point.y + point.z * point.z <= 1.0f) return point;
  }
}

}  // namespace platform
