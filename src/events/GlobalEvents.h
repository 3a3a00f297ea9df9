#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "events/CallbackList.h"
#include "events/GlobalEventsMaitenance.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Tarnwick::Scripts::Events {

template <class T = void>
class GlobalEvents;

// Any channel of the bus, whatever its event type: what the registry keeps.
template <>
class GlobalEvents<void> {
 public:
  GlobalEvents() = default;
  GlobalEvents(const GlobalEvents&) = delete;
  GlobalEvents& operator=(const GlobalEvents&) = delete;
  virtual ~GlobalEvents() = default;

  // Lets go of every handler, so that a test starts from a bus nobody has joined.
  virtual void ClearHandlers() = 0;
};

// The bus's channel for one event type T, a small value record copied to each
// handler: one channel per type for the whole run, made on first use. Any
// code joins or leaves it through `Happened` and raises it with `Call`.
//
// Handlers are those of a CallbackList: run in the order they joined, each
// with the same value; one added twice runs twice; one whose component has
// gone is skipped and dropped. A handler that throws stops the raise, and the
// exception reaches whoever called `Call`.
template <class T>
class GlobalEvents final : public GlobalEvents<> {
 public:
  using Handler = typename CallbackList<T>::Handler;

  // Joining and leaving the channel of T.
  struct HappenedEvent {
    void Add(platform::Handle<platform::Component> owner, std::string operation, Handler handler) const {
      EventSystemInstance().Join(std::move(owner), std::move(operation), std::move(handler));
    }
    template <class Owner>
    void Add(Owner& owner, std::string operation, void (Owner::*function)(T)) const {
      Add(platform::Handle<platform::Component>(&owner), std::move(operation),
          [target = platform::Handle<Owner>(&owner), function](T event) { (target.Get()->*function)(event); });
    }
    // Takes out the latest registration of that owner and operation; one
    // that is not there changes nothing. The channel stays in the registry.
    void Remove(const platform::Handle<platform::Component>& owner, std::string_view operation) const {
      EventSystemInstance().m_eventBackingDelegate.Remove(owner, operation);
    }
  };
  static constexpr HappenedEvent Happened{};

  [[nodiscard]] static GlobalEvents& EventSystemInstance() {
    if (!s_eventSystemInstance) s_eventSystemInstance.reset(new GlobalEvents());
    return *s_eventSystemInstance;
  }

  static void Call(T eventData) { EventSystemInstance().SafeCall(eventData); }

  // Runs the channel's handlers; with none, nothing happens.
  void SafeCall(T eventData) {
    if (HasHandlers()) m_eventBackingDelegate.Raise(eventData);
  }

  [[nodiscard]] bool HasHandlers() const noexcept { return m_eventBackingDelegate.Count() > 0; }
  [[nodiscard]] bool IsHandledBy(const platform::Handle<platform::Component>& owner,
                                 std::string_view operation) const {
    return m_eventBackingDelegate.Contains(owner, operation);
  }

  void ClearHandlers() override { m_eventBackingDelegate = {}; }

 private:
  GlobalEvents() = default;

  // A channel joins the registry when it first gets a handler, not when it is only raised.
  void Join(platform::Handle<platform::Component> owner, std::string operation, Handler handler) {
    if (!HasHandlers()) GlobalEventsMaitenance::RegisterNewEventSystem(*this);
    m_eventBackingDelegate.Add(std::move(owner), std::move(operation), std::move(handler));
  }

  static inline std::unique_ptr<GlobalEvents> s_eventSystemInstance;
  CallbackList<T> m_eventBackingDelegate;
};

}  // namespace Tarnwick::Scripts::Events
