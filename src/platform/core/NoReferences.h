#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/JsonExcerpt.h"
#include "platform/core/TypeInfo.h"

namespace platform {

// The resolver for values that can name no scene object: placements, and the
// values of asset files read on their own.
class NoReferences final : public ReferenceResolver {
 public:
  [[nodiscard]] GameObject* ResolveObject(const nlohmann::json& reference) override {
    throw FieldError("expected a value, got a reference " + JsonExcerpt::Of(reference) + " (no reference can go here)");
  }
};

}  // namespace platform
