/*
 * Keeps a material's named numbers in a map searched by string_view, so a std::string is built
 * only when a name is first set.
 */
#include "platform/render/Material.h"

namespace platform {

float Material::GetFloat(std::string_view parameter) const noexcept {
  const auto found = floats_.find(parameter);
  return found == floats_.end() ? 0.0f : found->second;
}

void Material::SetFloat(std::string_view parameter, float value) {
  if (const auto found = floats_.find(parameter); found != floats_.end()) {
    found->second = value;
  } else {
    floats_.emplace(std::string(parameter), value);
  }
}

}  // namespace platform
