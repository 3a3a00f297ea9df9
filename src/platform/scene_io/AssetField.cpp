/*
 * Checks that a JSON value is an object holding only known keys, and throws a LoadError otherwise.
 * A known key that is absent passes, so required keys are up to the caller.
 */
#include "platform/scene_io/AssetField.h"

#include <algorithm>

#include "platform/scene_io/JsonPointer.h"

namespace platform {

void AssetField::ExpectObject(const nlohmann::json& value, std::initializer_list<std::string_view> known,
                              const std::string& file, const std::string& pointer) {
  std::string keys;
  for (const std::string_view key : known) keys += (keys.empty() ? "" : ", ") + std::string(key);
  if (!value.is_object()) throw LoadError(file, pointer, "expected an object with the keys " + keys);
  for (const auto& [key, item] : value.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      // The pointer is extended by the key, so the error names the misspelt entry itself rather
      // than its parent.
      throw LoadError(file, JsonPointer::Below(pointer, key), "unknown key; expected one of " + keys);
    }
  }
}

}  // namespace platform
