#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// What a message shows of a value read from a file: its compact JSON text, as
// dump() writes it, cut after kLongest characters with "..." ("[1,2,3,...").
// The value is walked only as far as the excerpt needs, so a whole level
// pasted by mistake neither drowns the message nor costs a walk of it all.
class JsonExcerpt {
 public:
  static constexpr std::size_t kLongest = 60;

  [[nodiscard]] static std::string Of(const nlohmann::json& value);
};

}  // namespace platform
