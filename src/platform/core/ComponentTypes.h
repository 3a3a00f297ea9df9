#pragma once

#include <cassert>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"

namespace platform {

class Component;

template <class T>
concept DescribedComponent = std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> &&
                             requires(TypeBuilder<T>& builder) { T::Describe(builder); };

// The component types a world knows, by C++ type and by the name files use.
// The program registers every type its scenes may name before loading one;
// adding a component in code registers its type on the way.
class ComponentTypes {
 public:
  template <DescribedComponent T>
  const TypeInfo& Register() {
    const std::type_index key(typeid(T));
    if (const auto found = byType_.find(key); found != byType_.end()) return *found->second;
    auto info = std::make_unique<TypeInfo>(key, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    TypeBuilder<T> builder(*info);
    T::Describe(builder);
    assert(!info->Name().empty() && "Describe must give the type a name");
    info->TakeDefaultsFromAFreshComponent();
    assert(Find(info->Name()) == nullptr && "two component types share a name");
    const TypeInfo& registered = *info;
    byName_.emplace(registered.Name(), &registered);
    byType_.emplace(key, std::move(info));
    return registered;
  }

  [[nodiscard]] const TypeInfo* Find(std::string_view name) const noexcept {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
  }

  // Every registered type, ordered by name.
  [[nodiscard]] std::vector<const TypeInfo*> All() const;
  // "A, B, C": for messages that list what a file could have named.
  [[nodiscard]] std::string Names() const;

 private:
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
  std::map<std::string, const TypeInfo*, std::less<>> byName_;
};

}  // namespace platform
