/*
 * Lists the registered types by walking the name map, whose sorted keys give both the pointer list
 * and the joined text their order.
 */
#include "platform/core/ComponentTypes.h"

namespace platform {

std::vector<const TypeInfo*> ComponentTypes::All() const {
  std::vector<const TypeInfo*> all;
  all.reserve(byName_.size());
  for (const auto& [name, info] : byName_) all.push_back(info);
  return all;
}

std::string ComponentTypes::Names() const {
  std::string names;
  for (const auto& [name, info] : byName_) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

}  // namespace platform
