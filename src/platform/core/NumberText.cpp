/*
 * Relies on std::to_chars without a precision, which writes the shortest text that round-trips.
 */
#include "platform/core/NumberText.h"

#include <array>

namespace platform {

std::string ShortestText(float value) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), written.ptr);
}

}  // namespace platform
