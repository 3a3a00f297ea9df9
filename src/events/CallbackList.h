#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Tarnwick::Scripts::Events {

// A static notification that components join and leave: each handler is a
// target object and an operation, run in the order they joined.
//
// A handler names its owner by a weak handle, so a component that went away
// without leaving is skipped while it is on its way out and dropped once it is
// gone. A handler without an owner belongs to code rather than to an object
// and stays until removed.
//
// Raising works on the list as it was when the raise began: a handler that
// adds or removes handlers changes what the next raise runs, not this one.
template <class... Args>
class CallbackList {
 public:
  using Handler = std::function<void(Args...)>;

  CallbackList() = default;

  // The shape the studio's public notifications start in: one handler that
  // does nothing, so raising a list nobody joined is harmless.
  [[nodiscard]] static CallbackList WithDoNothingHandler() {
    CallbackList list;
    list.Add({}, "DoNothing", [](Args...) {});
    return list;
  }

  void Add(platform::Handle<platform::Component> owner, std::string operation, Handler handler) {
    entries_.push_back({owner, std::move(operation), std::move(handler)});
  }

  // Joins with one of the owner's own operations; it is called through a weak
  // handle, never through a pointer kept from now.
  template <class Owner>
  void Add(Owner& owner, std::string operation, void (Owner::*function)(Args...)) {
    Add(platform::Handle<platform::Component>(&owner), std::move(operation),
        [target = platform::Handle<Owner>(&owner), function](Args... args) { (target.Get()->*function)(args...); });
  }

  // Takes out the most recently added handler of that owner and operation;
  // one that is not there leaves the list as it is.
  void Remove(const platform::Handle<platform::Component>& owner, std::string_view operation) {
    const auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                    [&](const Entry& entry) { return entry.Is(owner, operation); });
    if (found != entries_.rend()) entries_.erase(std::next(found).base());
  }

  void Raise(Args... args) {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) {
      if (entry.CanRun()) entry.handler(args...);
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.OwnerGone(); });
  }

  [[nodiscard]] bool Contains(const platform::Handle<platform::Component>& owner, std::string_view operation) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.Is(owner, operation); });
  }
  [[nodiscard]] std::size_t Count() const noexcept { return entries_.size(); }

 private:
  struct Entry {
    platform::Handle<platform::Component> owner;
    std::string operation;
    Handler handler;

    [[nodiscard]] bool Is(const platform::Handle<platform::Component>& otherOwner,
                          std::string_view otherOperation) const {
      return owner == otherOwner && operation == otherOperation;
    }
    [[nodiscard]] bool HasOwner() const noexcept { return owner.Id().generation != 0; }
    [[nodiscard]] bool OwnerGone() const noexcept { return HasOwner() && !owner; }
    [[nodiscard]] bool CanRun() const noexcept {
      if (!HasOwner()) return true;
      const platform::Component* target = owner.Get();
      return target != nullptr && !target->IsBeingDestroyed();
    }
  };

  std::vector<Entry> entries_;
};

}  // namespace Tarnwick::Scripts::Events
