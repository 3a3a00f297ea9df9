#pragma once

#include <cstdint>
#include <random>

#include <glm/vec3.hpp>

namespace platform {

// The world's one source of random draws. Seeded once; the same seed and the
// same sequence of calls give the same values on every machine (the mapping from
// raw bits to values is our own, not the standard library's distributions).
class Random {
 public:
  explicit Random(std::uint32_t seed = 0) noexcept;

  void Seed(std::uint32_t seed) noexcept;

  // Uniform integer in [min, max); returns min when max <= min.
  [[nodiscard]] int Range(int min, int max) noexcept;
  // Uniform float in [min, max], both ends included.
  [[nodiscard]] float Range(float min, float max) noexcept;
  // Uniform float in [0, 1], both ends included.
  [[nodiscard]] float Value() noexcept;
  // Uniform point inside (or on) the sphere of radius 1 around the origin.
  [[nodiscard]] glm::vec3 InsideUnitSphere() noexcept;

 private:
  std::mt19937 engine_;
};

}  // namespace platform
