#pragma once

#include <cassert>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/ObjectTable.h"

namespace platform {

// A weak reference to a scene object or component. It reads as empty once its
// target has been destroyed (the slot's generation no longer matches), so "if it
// still exists" is `if (handle)`. Hold these, never raw pointers, across frames
// and across a co_await. Reading one whose world is gone is a programmer's
// mistake and asserts; without assertions it reads as empty.
template <class T>
class Handle {
 public:
  Handle() noexcept = default;
  Handle(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): reads like a null pointer
  Handle(T* target) noexcept  // NOLINT(google-explicit-constructor)
      : link_(LinkOf(target)), id_(target ? target->Id() : ObjectId{}) {}
  Handle(T& target) noexcept : Handle(&target) {}  // NOLINT(google-explicit-constructor)

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) noexcept : Handle(other.Get()) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] T* Get() const noexcept {
    static_assert(std::is_base_of_v<Object, T>, "Handle<T>: T must be a scene object or a component");
    if (!link_) return nullptr;
    const ObjectTable* table = link_.Table();
    assert(table != nullptr && "Handle::Get: the handle outlived the world of its target");
    return table ? static_cast<T*>(table->Resolve(id_)) : nullptr;
  }
  [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }

  [[nodiscard]] ObjectId Id() const noexcept { return id_; }
  [[nodiscard]] bool operator==(const Handle& other) const noexcept {
    return id_ == other.id_ && (id_.generation == 0 || link_ == other.link_);
  }

 private:
  // Empty for no target, or for one not in a world's table yet.
  [[nodiscard]] static ObjectTable::Link LinkOf(const T* target) noexcept {
    const ObjectTable* table = target ? target->OwnerTable() : nullptr;
    return table ? table->ShareLink() : ObjectTable::Link();
  }

  ObjectTable::Link link_;
  ObjectId id_;
};

}  // namespace platform
