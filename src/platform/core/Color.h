#pragma once

namespace platform {

// Red, green, blue and alpha, each from 0 to 1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  [[nodiscard]] bool operator==(const Color&) const = default;
};

}  // namespace platform
