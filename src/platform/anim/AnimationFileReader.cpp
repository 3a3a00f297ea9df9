/*
 * Looks up members of JSON objects and throws a LoadError where the shape is wrong. ExpectObject
 * should come first for a node: in anything but an object a lookup finds nothing, so the fault
 * would pass for a missing key.
 */
#include "platform/anim/AnimationFileReader.h"

#include "platform/core/JsonExcerpt.h"

namespace platform {

void AnimationFileReader::ExpectObject(const nlohmann::json& node, const std::string& pointer,
                                       std::initializer_list<std::string_view> allowed) const {
  AssetField::ExpectObject(node, allowed, file_, pointer);
}

const nlohmann::json& AnimationFileReader::List(const nlohmann::json& object, std::string_view key,
                                                const std::string& pointer) const {
  // Static because a reference to it is returned.
  static const nlohmann::json kEmpty = nlohmann::json::array();
  const auto found = object.find(key);
  if (found == object.end()) return kEmpty;
  if (!found->is_array()) Fail(JsonPointer::Below(pointer, key), "expected a list, got " + JsonExcerpt::Of(*found));
  return *found;
}

const nlohmann::json& AnimationFileReader::Required(const nlohmann::json& object, std::string_view key,
                                                    const std::string& pointer) const {
  const auto found = object.find(key);
  // Reported at the enclosing object, since the absent member has no place of its own.
  if (found == object.end()) Fail(pointer, "missing key '" + std::string(key) + "'");
  return *found;
}

}  // namespace platform
