#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// JSON pointers into a file being read, for the messages that name a fault's
// place ("/objects/3/components/0/speed").
class JsonPointer {
 public:
  // One step further down, the key escaped as pointers require ("a/b" is "a~1b").
  [[nodiscard]] static std::string Below(const std::string& pointer, std::string_view key);
  [[nodiscard]] static std::string Below(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
  }
};

}  // namespace platform
