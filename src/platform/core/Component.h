#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/Argument.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Collider;
class GameObject;
class Transform;
class TypeInfo;

// The base of every behaviour attached to a scene object.
//
// The hooks, in the order the world runs them (see World::Frame for the whole
// frame). Only components of live objects that are active in hierarchy get any
// hook; a hook may create, copy, activate, deactivate and destroy objects and
// start routines. Destruction is always deferred to the end of the frame.
//
//   OnCreated        once, when the object is first live and active in
//                    hierarchy (a scene has loaded, a copy was made, the
//                    component was added, or an inactive object was activated),
//                    even while the component itself is disabled. Find the
//                    companions here: every object of a loaded scene or copied
//                    subtree exists already, though later ones are not set up.
//   OnEnabled        right after its OnCreated (so a scene sets up object by
//                    object in hierarchy order, each component created then
//                    enabled), and whenever it becomes enabled and active again.
//   OnDisabled       whenever it stops being enabled and active: disabled,
//                    its object or an ancestor deactivated, or destroyed.
//   OnFirstFrame     once, at step 4 of the first frame that begins with the
//                    component enabled and active, before its first OnFrame.
//                    A component made during step 4 gets it in the same step.
//   OnFrame          step 5 of every frame, in the order components were made.
//   OnLateFrame      step 8, after routines, tweens and animation have run.
//                    A component whose class leaves either of these two as
//                    the base's empty body costs nothing per frame after its
//                    first: that body tells the world to stop calling it.
//   OnTriggerEntered at a physics step, when a trigger volume and another
//                    collider begin to touch; both objects' components are told.
//   OnDestroyed      once, at the end of the frame the component or its object
//                    was destroyed in, or when its scene is unloaded; only if
//                    OnCreated ran. Its routines have ended by then.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  [[nodiscard]] GameObject& GetGameObject() const noexcept { return *owner_; }
  [[nodiscard]] Transform& GetTransform() const noexcept;
  [[nodiscard]] const TypeInfo& Type() const noexcept { return *type_; }

  // The component's own flag. A disabled component gets no frame hooks; its
  // running routines go on (they end only with the object's deactivation).
  [[nodiscard]] bool Enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in hierarchy, and set up.
  [[nodiscard]] bool IsActiveAndEnabled() const noexcept { return hooksEnabled_; }
  // Destroy has been asked for it or its object; it goes at the end of the frame.
  [[nodiscard]] bool IsBeingDestroyed() const noexcept { return beingDestroyed_; }

  template <class T>
  [[nodiscard]] T* GetComponent() const noexcept;

  // Starts a routine owned by this component; it runs at once up to its first
  // wait. Routines end when they return, when stopped, and when the object is
  // deactivated or destroyed. On an inactive object nothing starts (logged).
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId routine);
  void StopAllRoutines();

  // Calls one of this component's operations by name after a delay in seconds
  // of game time (0: next frame). Like routines, pending calls end with the
  // object's deactivation or destruction; on an inactive object none is made
  // (logged).
  void Invoke(std::string operation, float delaySeconds, Argument argument = {});
  void CancelInvokes();

 protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnTriggerEntered(Collider& /*other*/) {}
  virtual void OnDestroyed() {}

 private:
  friend class World;
  friend class GameObject;
  friend class ComponentIndex;

  // Private, unlike the other hooks, so that no override can call these
  // bodies: running one means the class has no hook of its own there.
  virtual void OnFrame() { lacksFrameHook_ = true; }
  virtual void OnLateFrame() { lacksLateFrameHook_ = true; }

  static constexpr std::size_t kNotIndexed = std::numeric_limits<std::size_t>::max();

  // Routines and delayed calls can only belong to a live, active component
  // that is not on its way out.
  [[nodiscard]] bool CanRun() const noexcept;

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool hooksEnabled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool beingDestroyed_ = false;
  bool lacksFrameHook_ = false;
  bool lacksLateFrameHook_ = false;
  std::size_t indexSlot_ = kNotIndexed;  // place in the world's ComponentIndex
};

}  // namespace platform
