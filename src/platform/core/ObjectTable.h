#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// Owns every scene object and component of a world. Handles look objects up here
// by slot and generation; removing an object frees it and bumps its slot's
// generation, so every handle to it reads as empty from then on.
class ObjectTable {
 public:
  explicit ObjectTable(World& world) noexcept : world_(world) {}
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  template <class T>
  T& Add(std::unique_ptr<T> object) {
    T& added = *object;
    Insert(std::move(object));
    return added;
  }

  [[nodiscard]] Object* Resolve(ObjectId id) const noexcept {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
  }

  void Remove(ObjectId id);

  [[nodiscard]] std::size_t Count() const noexcept { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    std::unique_ptr<Object> object;
    std::uint32_t generation = 1;
  };

  void Insert(std::unique_ptr<Object> object);

  World& world_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace platform
