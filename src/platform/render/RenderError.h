#pragma once

#include <stdexcept>

namespace platform {

// Drawing cannot be set up (no display, no EGL, a shader that does not build).
// The message says what failed and where.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
