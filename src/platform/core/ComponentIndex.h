#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;

// The live components of a world, grouped by their class, so that a query for
// a type visits only the components whose class is, or derives from, that
// type instead of casting every component of every object. Which classes
// answer a query is worked out once per class and query type, from one member
// of the class (a cast gives the same answer for every object of a class).
// Order inside a group is not kept; World puts what a query finds in tree
// order itself.
class ComponentIndex {
 public:
  using Members = std::vector<Component*>;

  ComponentIndex() = default;
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  // Adding a component twice, or removing one never added, does nothing.
  void Add(Component& component);
  void Remove(Component& component);

  // The groups whose class is a T (Component: every group).
  template <class T>
  [[nodiscard]] const std::vector<const Members*>& GroupsOf() const;

  [[nodiscard]] std::size_t Count() const noexcept { return count_; }

 private:
  struct Group {
    Members members;
  };
  // Which groups answer one query type; groups met while still empty are
  // decided once they have a member to ask.
  struct Query {
    std::vector<const Members*> matching;
    std::vector<const Group*> undecided;
    std::size_t groupsSeen = 0;
  };

  [[nodiscard]] const std::vector<const Members*>& Matching(std::type_index type, bool (*isA)(Component&)) const;

  std::vector<std::unique_ptr<Group>> groups_;  // in the order their classes first came
  std::unordered_map<std::type_index, Group*> byClass_;
  mutable std::unordered_map<std::type_index, Query> queries_;
  std::size_t count_ = 0;
};

template <class T>
const std::vector<const ComponentIndex::Members*>& ComponentIndex::GroupsOf() const {
  return Matching(typeid(T), [](Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) {
      return true;
    } else {
      return dynamic_cast<T*>(&component) != nullptr;
    }
  });
}

}  // namespace platform
