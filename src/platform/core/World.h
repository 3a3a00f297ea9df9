#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Argument.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/Handle.h"
#include "platform/core/ObjectTable.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/Input.h"

namespace platform {

class Collider;
class Component;
class GameObject;
class InputSource;
class KeyValueStore;
class Log;
class SceneSource;
class Transform;

// Everything one running game holds: its scenes and objects, the clocks, the
// input, the random source, the store, the log and the engine systems. Nothing
// is global, so a test can run a world of its own.
//
// One frame (Frame) runs these steps in this order; the game depends on it:
//   1 input     the source reports the pointer and keys
//   2 time      DeltaTime = real frame time (capped) x time scale
//   3 physics   as many fixed steps (0.02 s of game time unless the Time says otherwise) as have accumulated
//   4 OnFirstFrame of components that became active and enabled
//   5 the interface's pointer events, then OnFrame
//   6 routines due, delayed calls due, then tweens
//   7 animation
//   8 OnLateFrame, then particles and trails
//   9 deferred destruction, then a requested scene load
//  10 drawing (skipped headless)
class World {
 public:
  explicit World(Log& log, std::uint32_t seed = 0);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Services.
  [[nodiscard]] Time& GetTime() noexcept { return time_; }
  [[nodiscard]] const Time& GetTime() const noexcept { return time_; }
  [[nodiscard]] Input& GetInput() noexcept { return input_; }
  [[nodiscard]] Random& GetRandom() noexcept { return random_; }
  // The seed the world was made with, for services that keep a random stream
  // of their own so their draws never shift the game's.
  [[nodiscard]] std::uint32_t Seed() const noexcept { return seed_; }
  [[nodiscard]] Log& GetLog() const noexcept { return log_; }
  [[nodiscard]] ComponentTypes& Types() noexcept { return types_; }
  // The persistent store; an in-memory one until the program sets its own.
  [[nodiscard]] KeyValueStore& Store() const noexcept { return *store_; }
  void SetStore(KeyValueStore& store) noexcept { store_ = &store; }
  void SetInputSource(InputSource* source) noexcept { inputSource_ = source; }
  void SetSceneSource(SceneSource* source) noexcept { sceneSource_ = source; }
  [[nodiscard]] SceneSource* GetSceneSource() const noexcept { return sceneSource_; }

  // Engine systems, stepped at their stage in the order added. A system added
  // while a stage runs is first stepped at its stage's next turn.
  WorldSystem& AddSystem(FrameStage stage, std::unique_ptr<WorldSystem> system);
  template <class T>
  [[nodiscard]] T* GetSystem() const noexcept;
  // The world's system of type T, made and added at `stage` on first use, so
  // a component can reach its subsystem without set-up code. T may be an
  // interface, such as an outside service: what is made is then `Made`
  // (Made(World&)), unless the program installed its own T before.
  template <class T, class Made = T>
  T& SystemOf(FrameStage stage);

  // Objects. A new object is a root of the active scene unless given a parent.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Copies an object with its children and components (their described
  // fields). References inside the copied subtree point to the copies;
  // references outside it are kept. The copy keeps the original's local
  // placement under the new parent and its active flag.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                          Transform* parent = nullptr);
  // A copy of a prefab file's object; null (and a log line) when it cannot load.
  GameObject* InstantiatePrefab(std::string_view name, Transform* parent = nullptr);
  // At the end of the frame: the object with its children and components.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // The object's whole tree (from its root) survives scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Lookups over the loaded scenes and the surviving objects; only objects
  // active in hierarchy and not being destroyed. A name finds the first such
  // object of that name; "A/B/C" finds a C under a B under an A, and a leading
  // "/" makes A a root.
  [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
  template <class T>
  [[nodiscard]] T* FindFirst() const;
  template <class T>
  [[nodiscard]] std::vector<T*> FindAll() const;
  // Loaded scenes in load order, then the surviving objects' scene.
  [[nodiscard]] std::vector<const Scene*> Scenes() const;
  // The scene new objects go into: the one loaded last.
  [[nodiscard]] Scene& ActiveScene() noexcept { return *loaded_.back(); }

  // Scenes. LoadScene replaces the loaded scenes at the end of this frame; a
  // scene that fails to load is logged and the current scenes stay.
  // LoadSceneNow does it at once and throws LoadError: for start-up and tests,
  // never from game code running in a frame.
  void LoadScene(std::string name);
  void LoadSceneNow(std::string_view name);
  [[nodiscard]] const std::optional<std::string>& PendingSceneLoad() const noexcept { return pendingLoad_; }
  // Scene loads that went through, counting from 0: a LoadScene that failed
  // leaves the count as it was, so its caller can tell in the next frame.
  [[nodiscard]] std::uint64_t ScenesLoaded() const noexcept { return scenesLoaded_; }
  // Whether the asset source has a scene of that name (which may still fail to load).
  [[nodiscard]] bool HasScene(std::string_view name) const;

  // Calls an operation by name; false, with a log line, when the component has
  // no such operation or the argument does not fit it.
  bool Call(Component& component, std::string_view operation, const Argument& argument = {});

  // The program should stop after this frame (the game's quit).
  void RequestQuit() noexcept { quitRequested_ = true; }
  [[nodiscard]] bool QuitRequested() const noexcept { return quitRequested_; }

  // Tells every enabled component of `receiver` (active in hierarchy) that
  // `other` began to touch one of its trigger volumes, or that it entered one.
  void SendTriggerEntered(GameObject& receiver, Collider& other);

  // Runs one frame of `realDelta` real seconds.
  void Frame(double realDelta);

  // Grows with every change of any transform's local position, rotation or
  // scale or of its parent: while it stands, every object stays where it was
  // in the world, so a system that follows placements can skip looking.
  [[nodiscard]] std::uint64_t PlacementChanges() const noexcept { return placementChanges_; }

  // For loaders: objects made here take no part in the game, and run no hook,
  // until BringToLife; DiscardStaged drops them unseen.
  GameObject& CreateStagedObject(std::string name, Scene& scene, Transform* parent = nullptr);
  void BringToLife(const std::vector<GameObject*>& roots);
  void DiscardStaged(GameObject& root);
  [[nodiscard]] Scene& TemplateStore() noexcept { return templates_; }
  // A prefab's template in the template store, by prefab name; null until added.
  [[nodiscard]] GameObject* FindPrefabTemplate(std::string_view name) const {
    const auto found = prefabTemplates_.find(name);
    return found == prefabTemplates_.end() ? nullptr : found->second.Get();
  }
  void AddPrefabTemplate(std::string name, GameObject& root) { prefabTemplates_[std::move(name)] = &root; }

  [[nodiscard]] std::size_t ObjectCount() const noexcept { return objects_.Count(); }
  [[nodiscard]] std::size_t RunningRoutineCount() const noexcept { return routines_.RunningCount(); }

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;

  struct DelayedCall {
    Handle<Component> target;
    std::string operation;
    Argument argument;
    double at = 0.0;
    std::int64_t madeInFrame = 0;
  };

  // Lifecycle, carried out in one place.
  Component& AttachComponent(GameObject& object, std::unique_ptr<Component> component, const TypeInfo& type);
  void Sync(Component& component);
  void SyncTree(GameObject& root);
  void SetParent(Transform& child, Transform* parent, bool keepWorld);
  void MoveToScene(GameObject& object, Scene& scene) noexcept;
  void RunFirstFrameHooks();
  // OnFrame or OnLateFrame of every started, enabled component that has one,
  // in the order made.
  void RunEachFrameHook(std::vector<Component*>& hooked, void (Component::*hook)(), bool Component::*lacksHook);
  void FireDelayedCalls();
  void EndRoutinesOf(const Component& component);
  void ProcessDestruction();
  void Free(const std::vector<GameObject*>& objects, const std::vector<Component*>& components);
  void ReplaceScenes(std::unique_ptr<Scene> scene);
  void StepSystems(FrameStage stage);
  GameObject& CopyStaged(const GameObject& original, Transform* parent);
  GameObject& CopyTree(const GameObject& original, Scene& scene, Transform* parent, ObjectRemap& remap,
                       std::vector<std::pair<const Component*, Component*>>& copies);
  template <class Visit>
  void ForEachLiveObject(Visit&& visit) const;
  // The members of these groups that the lookups see, in tree order: scene by
  // scene, depth first in sibling order, an object's components in their
  // order. `includeDoomed` keeps components whose own destruction was asked
  // for (their objects' never); `firstOnly` stops at the first.
  [[nodiscard]] std::vector<Component*> InTreeOrder(const std::vector<const ComponentIndex::Members*>& groups,
                                                    bool includeDoomed, bool firstOnly) const;

  Log& log_;
  std::uint32_t seed_;
  std::uint64_t placementChanges_ = 0;
  Time time_;
  Input input_;
  Random random_;
  ComponentTypes types_;
  std::unique_ptr<KeyValueStore> memoryStore_;
  KeyValueStore* store_;
  InputSource* inputSource_ = nullptr;
  SceneSource* sceneSource_ = nullptr;
  ObjectTable objects_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  Scene persistent_{"DontDestroyOnLoad", Scene::Kind::Persistent};
  Scene templates_{"Templates", Scene::Kind::Templates};
  std::vector<std::pair<FrameStage, std::unique_ptr<WorldSystem>>> systems_;
  ComponentIndex index_;  // components of live objects, for FindAll and FindFirst
  // Created components that may have the hook, in the order made.
  std::vector<Component*> frameHooks_;
  std::vector<Component*> lateFrameHooks_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<DelayedCall> delayedCalls_;
  std::vector<Handle<GameObject>> doomedObjects_;
  std::vector<Handle<Component>> doomedComponents_;
  std::map<std::string, Handle<GameObject>, std::less<>> prefabTemplates_;
  std::optional<std::string> pendingLoad_;
  std::uint64_t scenesLoaded_ = 0;
  bool runningFrameSteps_ = false;  // steps 1 to 8, while game code runs
  bool quitRequested_ = false;
};

}  // namespace platform

#include "platform/core/World.inl"
