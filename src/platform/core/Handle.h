#pragma once

#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/ObjectTable.h"

namespace platform {

// A weak reference to a scene object or component. It reads as empty once its
// target has been destroyed (the slot's generation no longer matches), so "if it
// still exists" is `if (handle)`. Hold these, never raw pointers, across frames
// and across a co_await.
template <class T>
class Handle {
 public:
  Handle() noexcept = default;
  Handle(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): reads like a null pointer
  Handle(T* target) noexcept  // NOLINT(google-explicit-constructor)
      : table_(target ? target->OwnerTable() : nullptr), id_(target ? target->Id() : ObjectId{}) {}
  Handle(T& target) noexcept : Handle(&target) {}  // NOLINT(google-explicit-constructor)

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) noexcept : Handle(other.Get()) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] T* Get() const noexcept {
    static_assert(std::is_base_of_v<Object, T>, "Handle<T>: T must be a scene object or a component");
    return table_ ? static_cast<T*>(table_->Resolve(id_)) : nullptr;
  }
  [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }

  [[nodiscard]] ObjectId Id() const noexcept { return id_; }
  [[nodiscard]] bool operator==(const Handle& other) const noexcept {
    return id_ == other.id_ && (id_.generation == 0 || table_ == other.table_);
  }

 private:
  const ObjectTable* table_ = nullptr;
  ObjectId id_;
};

}  // namespace platform
