/*
 * Maps store kinds to names and back; the reverse lookup compares against StoreKindName, so both
 * directions share one spelling.
 */
#include "platform/store/KeyValueStore.h"

namespace platform {

std::string_view StoreKindName(StoreKind kind) noexcept {
  switch (kind) {
    case StoreKind::Int:
      return "int";
    case StoreKind::Float:
      return "float";
    case StoreKind::String:
      return "string";
  }
  return "int";
}

std::optional<StoreKind> StoreKindFromName(std::string_view name) noexcept {
  for (const StoreKind kind : {StoreKind::Int, StoreKind::Float, StoreKind::String}) {
    if (StoreKindName(kind) == name) return kind;
  }
  // Matching is exact: "Int" ends here, as does an empty name.
  return std::nullopt;
}

}  // namespace platform
