#pragma once

#include <cstdint>

namespace platform {

class World;
class ObjectTable;

// Identifies a slot of the world's object table. A slot is reused after its
// object is destroyed, with a new generation, so an old id never reaches the
// new occupant.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no object

  [[nodiscard]] bool operator==(const ObjectId&) const = default;
};

// What scene objects and components have in common: they live in one world's
// object table and can be held by weak handles.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  [[nodiscard]] ObjectId Id() const noexcept { return id_; }
  [[nodiscard]] World& GetWorld() const noexcept { return *world_; }
  [[nodiscard]] const ObjectTable* OwnerTable() const noexcept { return table_; }

 private:
  friend class ObjectTable;
  ObjectId id_;
  World* world_ = nullptr;
  const ObjectTable* table_ = nullptr;
};

}  // namespace platform
