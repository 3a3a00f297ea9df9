#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

// The handlers that components gave an outside service, each with its owner.
// A handler of an owner on its way out is skipped; once the owner is gone the
// subscription is dropped.
template <class Handlers>
class Subscribers {
 public:
  void Add(Handle<Component> owner, Handlers handlers) { entries_.push_back({owner, std::move(handlers)}); }

  // Calls the handler that `pick` selects from each live subscription (a
  // member pointer, or std::identity for a lone handler), if it is set.
  // Subscriptions made by a handler hear from the next event on.
  template <class Pick, class... Args>
  void Notify(Pick pick, const Args&... args) {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Component* owner = entries_[i].owner.Get();
      if (owner == nullptr || owner->IsBeingDestroyed()) continue;
      // A copy: the handler may subscribe, which can move the entries.
      auto handler = std::invoke(pick, entries_[i].handlers);
      if (handler) handler(args...);
    }
    std::erase_if(entries_, [](const Entry& entry) { return !entry.owner; });
  }

 private:
  struct Entry {
    Handle<Component> owner;
    Handlers handlers;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
