#include "platform/anim/AnimationFileReader.h"

#include <algorithm>

namespace platform {

void AnimationFileReader::ExpectObject(const nlohmann::json& node, const std::string& pointer,
                                       std::initializer_list<std::string_view> allowed) const {
  if (!node.is_object()) Fail(pointer, "expected an object, got " + node.dump());
  for (const auto& [key, value] : node.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string names;
    for (const std::string_view name : allowed) names += (names.empty() ? "" : ", ") + std::string(name);
    Fail(Below(pointer, key), "unknown key '" + key + "' (expected one of " + names + ")");
  }
}

const nlohmann::json& AnimationFileReader::List(const nlohmann::json& object, std::string_view key,
                                                const std::string& pointer) const {
  static const nlohmann::json kEmpty = nlohmann::json::array();
  const auto found = object.find(key);
  if (found == object.end()) return kEmpty;
  if (!found->is_array()) Fail(Below(pointer, key), "expected a list, got " + found->dump());
  return *found;
}

const nlohmann::json& AnimationFileReader::Required(const nlohmann::json& object, std::string_view key,
                                                    const std::string& pointer) const {
  const auto found = object.find(key);
  if (found == object.end()) Fail(pointer, "missing key '" + std::string(key) + "'");
  return *found;
}

std::string AnimationFileReader::Below(const std::string& pointer, std::string_view key) {
  return (nlohmann::json::json_pointer(pointer) / std::string(key)).to_string();
}

}  // namespace platform
