// Internal to the physics: only its own sources include this header.
#pragma once

#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace platform {

inline std::uint64_t PairKey(ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

// A pair of a trigger and another collider in contact, the lower id first.
struct Contact {
  std::uint64_t first;
  std::uint64_t second;
  Handle<Collider> a;
  Handle<Collider> b;

  [[nodiscard]] bool operator<(const Contact& other) const noexcept {
    return first != other.first ? first < other.first : second < other.second;
  }
  [[nodiscard]] bool Involves(std::uint64_t key) const noexcept { return first == key || second == key; }
};

}  // namespace platform
