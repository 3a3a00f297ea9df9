#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadError.h"
#include "platform/core/SceneSource.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"

namespace platform {
namespace {

// The object and every descendant, parents before children, in sibling order.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().Children()) CollectTree(child->GetGameObject(), out);
}

std::vector<GameObject*> Tree(GameObject& root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  return tree;
}

// Does the chain of names (a path split at "/") end at `object`, walking up?
bool PathEndsAt(const GameObject& object, const std::vector<std::string_view>& names, bool fromRoot) {
  const Transform* at = &object.GetTransform();
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (at == nullptr || at->GetGameObject().Name() != *name) return false;
    at = at->GetParent();
  }
  return !fromRoot || at == nullptr;
}

}  // namespace

World::World(Log& log, std::uint32_t seed)
    : log_(log),
      seed_(seed),
      random_(seed),
      memoryStore_(std::make_unique<MemoryStore>()),
      store_(memoryStore_.get()),
      objects_(*this),
      routines_(time_, log) {
  loaded_.push_back(std::make_unique<Scene>("Untitled", Scene::Kind::Loaded));
}

World::~World() {
  // Everything goes the ordinary way, so OnDisabled and OnDestroyed run.
  for (const Scene* scene : Scenes()) {
    for (GameObject* root : scene->Roots()) Destroy(*root);
  }
  ProcessDestruction();
  while (!templates_.roots_.empty()) DiscardStaged(*templates_.roots_.back());
}

WorldSystem& World::AddSystem(FrameStage stage, std::unique_ptr<WorldSystem> system) {
  WorldSystem& added = *system;
  systems_.emplace_back(stage, std::move(system));
  return added;
}

// ---------------------------------------------------------------------------
// Objects

GameObject& World::CreateStagedObject(std::string name, Scene& scene, Transform* parent) {
  GameObject& object = objects_.Add(std::make_unique<GameObject>(std::move(name), scene));
  if (parent != nullptr) {
    object.beingDestroyed_ = parent->GetGameObject().beingDestroyed_;
    object.scene_ = &parent->GetGameObject().GetScene();
    object.transform_.Attach(parent, parent->ChildCount());
  } else {
    scene.roots_.push_back(&object);
  }
  return object;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  GameObject& object = CreateStagedObject(std::move(name), ActiveScene(), parent);
  object.live_ = true;
  return object;
}

Component& World::AttachComponent(GameObject& object, std::unique_ptr<Component> component, const TypeInfo& type) {
  component->owner_ = &object;
  component->type_ = &type;
  component->beingDestroyed_ = object.beingDestroyed_;
  Component& attached = objects_.Add(std::move(component));
  object.components_.push_back(&attached);
  if (object.live_) {
    index_.Add(attached);
    Sync(attached);
  }
  return attached;
}

void World::BringToLife(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> everything;
  for (GameObject* root : roots) CollectTree(*root, everything);
  // Every component is found from here on, so a set-up hook finds companions
  // that are not set up yet.
  for (GameObject* object : everything) {
    object->live_ = true;
    for (Component* component : object->components_) index_.Add(*component);
  }
  for (GameObject* object : everything) {
    const std::vector<Component*> components = object->components_;
    for (Component* component : components) Sync(*component);
  }
}

void World::DiscardStaged(GameObject& root) {
  assert(!root.live_ && "DiscardStaged: the object is already part of the game");
  std::vector<GameObject*> tree = Tree(root);
  std::vector<Component*> components;
  for (GameObject* object : tree) components.insert(components.end(), object->components_.begin(), object->components_.end());
  Free(tree, components);
}

GameObject& World::CopyTree(const GameObject& original, Scene& scene, Transform* parent, ObjectRemap& remap,
                            std::vector<std::pair<const Component*, Component*>>& copies) {
  GameObject& copy = CreateStagedObject(original.name_, scene, parent);
  remap[&original] = &copy;
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  const Transform& from = original.transform_;
  copy.transform_.localPosition_ = from.localPosition_;
  copy.transform_.localRotation_ = from.localRotation_;
  copy.transform_.localScale_ = from.localScale_;
  for (const Component* component : original.components_) {
    if (component->beingDestroyed_) continue;
    Component& made = AttachComponent(copy, component->Type().Create(), component->Type());
    made.enabled_ = component->enabled_;
    remap[component] = &made;
    copies.emplace_back(component, &made);
  }
  for (const Transform* child : from.children_) {
    CopyTree(child->GetGameObject(), scene, &copy.transform_, remap, copies);
  }
  return copy;
}

GameObject& World::CopyStaged(const GameObject& original, Transform* parent) {
  ObjectRemap remap;
  std::vector<std::pair<const Component*, Component*>> copies;
  // Made as a root and put under its parent only when whole, so that a copy
  // made inside its own original does not copy itself.
  Scene& scene = parent != nullptr ? parent->GetGameObject().GetScene() : ActiveScene();
  GameObject& copy = CopyTree(original, scene, nullptr, remap, copies);
  if (parent != nullptr) {
    std::erase(scene.roots_, &copy);
    copy.transform_.Attach(parent, parent->ChildCount());
    if (parent->GetGameObject().beingDestroyed_) Destroy(copy);  // it goes with its parent
  }
  // Fields are copied once every copy exists, so references can find their copies.
  for (const auto& [source, target] : copies) {
    for (const FieldInfo& field : source->Type().Fields()) field.Copy(*source, *target, remap);
  }
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  GameObject& copy = CopyStaged(original, parent);
  BringToLife({&copy});
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
  // Placed before it comes to life, so its set-up already sees where it is.
  GameObject& copy = CopyStaged(original, parent);
  copy.transform_.SetPosition(position);
  copy.transform_.SetRotation(rotation);
  BringToLife({&copy});
  return copy;
}

GameObject* World::InstantiatePrefab(std::string_view name, Transform* parent) {
  if (sceneSource_ == nullptr) {
    log_.Error("prefab '{}': this world has no asset source to load it from", name);
    return nullptr;
  }
  try {
    return &Instantiate(sceneSource_->PrefabTemplate(*this, name), parent);
  } catch (const LoadError& error) {
    log_.Error("prefab '{}' not made: {}", name, error.what());
    return nullptr;
  }
}

// Routines and delayed calls end as soon as destruction is asked, like the
// hooks: a routine of a dying object resuming later in the frame would act for
// something the game has already given up.
void World::Destroy(GameObject& object) {
  if (object.beingDestroyed_) return;
  for (GameObject* doomed : Tree(object)) {
    doomed->beingDestroyed_ = true;
    for (Component* component : doomed->components_) {
      component->beingDestroyed_ = true;
      EndRoutinesOf(*component);
    }
  }
  doomedObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.beingDestroyed_) return;
  component.beingDestroyed_ = true;
  EndRoutinesOf(component);
  doomedComponents_.emplace_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform_.Root().GetGameObject();
  if (&root.GetScene() == &persistent_) return;
  auto& roots = root.scene_->roots_;
  roots.erase(std::find(roots.begin(), roots.end(), &root));
  persistent_.roots_.push_back(&root);
  MoveToScene(root, persistent_);
}

void World::MoveToScene(GameObject& object, Scene& scene) noexcept {
  for (GameObject* moved : Tree(object)) moved->scene_ = &scene;
}

void World::SetParent(Transform& child, Transform* parent, bool keepWorld) {
  assert((parent == nullptr || !parent->IsChildOf(child)) &&
         "Transform::SetParent: an object cannot become its own descendant");
  if (child.parent_ == parent) return;
  GameObject& object = child.owner_;
  const bool wasActive = object.ActiveInHierarchy();
  const glm::vec3 position = child.Position();
  const glm::quat rotation = child.Rotation();
  const glm::vec3 scale = child.LossyScale();

  if (child.parent_ != nullptr) {
    child.Detach();
  } else {
    auto& roots = object.scene_->roots_;
    roots.erase(std::find(roots.begin(), roots.end(), &object));
  }
  if (parent != nullptr) {
    child.Attach(parent, parent->ChildCount());
    MoveToScene(object, parent->owner_.GetScene());
  } else {
    object.scene_->roots_.push_back(&object);
  }

  if (keepWorld) {
    child.SetPosition(position);
    child.SetRotation(rotation);
    const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
    child.localScale_ = glm::vec3(parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                                  parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
                                  parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z);
  }
  if (object.live_ && wasActive != object.ActiveInHierarchy()) SyncTree(object);
}

GameObject* World::Find(std::string_view nameOrPath) const {
  const bool fromRoot = nameOrPath.starts_with('/');
  if (fromRoot) nameOrPath.remove_prefix(1);
  std::vector<std::string_view> names;
  for (std::size_t start = 0;;) {
    const std::size_t slash = nameOrPath.find('/', start);
    names.push_back(nameOrPath.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  GameObject* found = nullptr;
  ForEachLiveObject([&](GameObject& object) {
    if (PathEndsAt(object, names, fromRoot)) found = &object;
    return found != nullptr;
  });
  return found;
}

std::vector<Component*> World::InTreeOrder(const std::vector<const ComponentIndex::Members*>& groups,
                                          bool includeDoomed, bool firstOnly) const {
  const std::vector<const Scene*> scenes = Scenes();
  // A component's place as a path of indices from its scene down: the scene,
  // the root, each child, then 0 and the component's index, so an object's own
  // components (0) come before its children's (index + 1).
  auto placeOf = [&scenes](const Component& component) -> std::optional<std::vector<std::size_t>> {
    const GameObject& object = *component.owner_;
    std::vector<std::size_t> place{static_cast<std::size_t>(
        std::find(object.components_.begin(), object.components_.end(), &component) - object.components_.begin())};
    place.push_back(0);
    const Transform* at = &object.transform_;
    for (; at->parent_ != nullptr; at = at->parent_) {
      const GameObject& on = at->owner_;
      if (!on.activeSelf_ || on.beingDestroyed_) return std::nullopt;
      place.push_back(static_cast<std::size_t>(at->SiblingIndex()) + 1);
    }
    const GameObject& root = at->owner_;
    if (!root.activeSelf_ || root.beingDestroyed_ || !root.live_) return std::nullopt;
    const auto sceneAt = std::find(scenes.begin(), scenes.end(), root.scene_);
    if (sceneAt == scenes.end()) return std::nullopt;
    place.push_back(static_cast<std::size_t>(at->SiblingIndex()));
    place.push_back(static_cast<std::size_t>(sceneAt - scenes.begin()));
    std::reverse(place.begin(), place.end());
    return place;
  };
  std::vector<std::pair<std::vector<std::size_t>, Component*>> placed;
  for (const ComponentIndex::Members* members : groups) {
    for (Component* component : *members) {
      if (!includeDoomed && component->beingDestroyed_) continue;
      if (auto place = placeOf(*component)) placed.emplace_back(std::move(*place), component);
    }
  }
  auto byPlace = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::vector<Component*> found;
  if (firstOnly) {
    if (!placed.empty()) found.push_back(std::min_element(placed.begin(), placed.end(), byPlace)->second);
    return found;
  }
  std::sort(placed.begin(), placed.end(), byPlace);
  found.reserve(placed.size());
  for (auto& [place, component] : placed) found.push_back(component);
  return found;
}

std::vector<const Scene*> World::Scenes() const {
  std::vector<const Scene*> scenes;
  for (const auto& scene : loaded_) scenes.push_back(scene.get());
  scenes.push_back(&persistent_);
  return scenes;
}

// ---------------------------------------------------------------------------
// Lifecycle

void World::Sync(Component& component) {
  GameObject& object = *component.owner_;
  auto active = [&] { return object.live_ && !component.beingDestroyed_ && object.ActiveInHierarchy(); };
  if (active() && !component.created_) {
    component.created_ = true;
    frameHooks_.push_back(&component);
    lateFrameHooks_.push_back(&component);
    component.OnCreated();
  }
  const bool enable = active() && component.enabled_ && component.created_;
  if (enable && !component.hooksEnabled_) {
    // The flag goes first: a hook that disables its own component again must
    // find it enabled, to be told OnDisabled.
    component.hooksEnabled_ = true;
    if (!component.started_ && !component.startQueued_) {
      component.startQueued_ = true;
      startQueue_.emplace_back(&component);
    }
    component.OnEnabled();
  } else if (!enable && component.hooksEnabled_) {
    component.hooksEnabled_ = false;
    component.OnDisabled();
  }
  if (!active()) EndRoutinesOf(component);
}

void World::SyncTree(GameObject& root) {
  for (GameObject* object : Tree(root)) {
    const std::vector<Component*> components = object->components_;
    for (Component* component : components) Sync(*component);
  }
}

void World::EndRoutinesOf(const Component& component) {
  routines_.StopAll(component);
  std::erase_if(delayedCalls_, [&component](const DelayedCall& call) { return call.target.Id() == component.Id(); });
}

void World::RunFirstFrameHooks() {
  // Components made by a first-frame hook are started in the same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* component = startQueue_[i].Get();
    if (component == nullptr) continue;
    component->startQueued_ = false;
    if (!component->hooksEnabled_ || component->started_ || component->beingDestroyed_) continue;
    component->started_ = true;
    component->OnFirstFrame();
  }
  startQueue_.clear();
}

void World::RunEachFrameHook(std::vector<Component*>& hooked, void (Component::*hook)(),
                             bool Component::*lacksHook) {
  // By index: hooks may make components, which join the end of the order.
  bool anyLacking = false;
  for (std::size_t i = 0; i < hooked.size(); ++i) {
    Component* component = hooked[i];
    if (component->hooksEnabled_ && component->started_ && !component->beingDestroyed_) {
      (component->*hook)();
      anyLacking = anyLacking || component->*lacksHook;
    }
  }
  if (anyLacking) std::erase_if(hooked, [lacksHook](const Component* c) { return c->*lacksHook; });
}

void World::FireDelayedCalls() {
  const double now = time_.GameTime();
  const std::int64_t frame = time_.FrameCount();
  std::vector<DelayedCall> due;
  std::erase_if(delayedCalls_, [&](DelayedCall& call) {
    if (call.madeInFrame >= frame || call.at > now + 1e-6) return false;
    due.push_back(std::move(call));
    return true;
  });
  // A call ends with its object's deactivation, also when an earlier call of
  // this batch deactivated it.
  for (DelayedCall& call : due) {
    Component* target = call.target.Get();
    if (target != nullptr && target->CanRun()) Call(*target, call.operation, call.argument);
  }
}

bool World::Call(Component& component, std::string_view operation, const Argument& argument) {
  const TypeInfo& type = component.Type();
  const OperationInfo* found = type.FindOperation(operation);
  const std::string where = component.owner_->GetTransform().Path();
  if (found == nullptr) {
    log_.Error("'{}': {} has no operation '{}' (it has: {})", where, type.Name(), operation, type.OperationNames());
    return false;
  }
  if (!found->Accepts(argument)) {
    log_.Error("'{}': {}.{} takes {}, not {}", where, type.Name(), operation, found->ParameterName(),
               ArgumentKindName(argument));
    return false;
  }
  found->call(component, argument);
  return true;
}

// ---------------------------------------------------------------------------
// Destruction and scene loads

void World::ProcessDestruction() {
  // Hooks of the doomed may doom more; those go in the next round.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    const auto objects = std::exchange(doomedObjects_, {});
    const auto components = std::exchange(doomedComponents_, {});
    std::vector<GameObject*> trees;
    std::vector<Component*> doomed;
    auto collect = [&] {
      trees.clear();
      doomed.clear();
      std::unordered_set<const GameObject*> seen;
      for (const Handle<GameObject>& handle : objects) {
        GameObject* root = handle.Get();
        if (root == nullptr || seen.contains(root)) continue;
        for (GameObject* object : Tree(*root)) {
          if (!seen.insert(object).second) continue;
          trees.push_back(object);
          // An object put under a doomed one after it was doomed goes with it, and as doomed.
          object->beingDestroyed_ = true;
          for (Component* component : object->components_) component->beingDestroyed_ = true;
          doomed.insert(doomed.end(), object->components_.begin(), object->components_.end());
        }
      }
      for (const Handle<Component>& handle : components) {
        Component* component = handle.Get();
        if (component != nullptr && !seen.contains(component->owner_)) doomed.push_back(component);
      }
    };
    collect();
    for (Component* component : doomed) {
      if (!component->hooksEnabled_) continue;
      component->hooksEnabled_ = false;
      component->OnDisabled();
    }
    for (Component* component : doomed) {
      EndRoutinesOf(*component);
      if (component->created_) component->OnDestroyed();
    }
    // What those hooks added to the dying objects (born doomed, never set up)
    // goes with them.
    collect();
    Free(trees, doomed);
  }
  std::erase_if(loaded_, [this](const std::unique_ptr<Scene>& scene) {
    return scene->roots_.empty() && loaded_.size() > 1 && scene.get() != loaded_.back().get();
  });
}

void World::Free(const std::vector<GameObject*>& objects, const std::vector<Component*>& components) {
  // Every component in the hook lists that is going is marked as being
  // destroyed (staged ones never joined them), so one pass over the flags does,
  // without a lookup per component of the world.
  std::erase_if(frameHooks_, [](const Component* c) { return c->beingDestroyed_; });
  std::erase_if(lateFrameHooks_, [](const Component* c) { return c->beingDestroyed_; });
  for (Component* component : components) {
    index_.Remove(*component);
    auto& siblings = component->owner_->components_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), component));
    objects_.Remove(component->Id());
  }
  // Every object is unhooked before any is freed: a child destroyed before its
  // parent comes first in the list, and must still find its parent there.
  for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
    GameObject& gone = **object;
    if (gone.transform_.parent_ != nullptr) {
      gone.transform_.Detach();
    } else {
      auto& roots = gone.scene_->roots_;
      roots.erase(std::find(roots.begin(), roots.end(), &gone));
    }
  }
  for (GameObject* gone : objects) objects_.Remove(gone->Id());
}

void World::LoadScene(std::string name) { pendingLoad_ = std::move(name); }

void World::LoadSceneNow(std::string_view name) {
  assert(!runningFrameSteps_ &&
         "World::LoadSceneNow: not from inside a frame, where it would free the running code's own objects; "
         "use LoadScene");
  if (sceneSource_ == nullptr) {
    throw LoadError(std::string(name), "", "this world has no asset source to load scenes from");
  }
  auto scene = std::make_unique<Scene>(std::string(name), Scene::Kind::Loaded);
  try {
    sceneSource_->BuildScene(*this, name, *scene);
  } catch (...) {
    while (!scene->roots_.empty()) DiscardStaged(*scene->roots_.back());
    throw;
  }
  ReplaceScenes(std::move(scene));
}

bool World::HasScene(std::string_view name) const { return sceneSource_ != nullptr && sceneSource_->HasScene(name); }

void World::ReplaceScenes(std::unique_ptr<Scene> scene) {
  ++scenesLoaded_;
  for (const auto& loaded : loaded_) {
    for (GameObject* root : loaded->roots_) Destroy(*root);
  }
  // The new scene is already the active one, so objects that farewell hooks
  // make land in it rather than in a scene about to go.
  Scene& next = *loaded_.emplace_back(std::move(scene));
  ProcessDestruction();
  std::erase_if(loaded_, [&next](const std::unique_ptr<Scene>& loaded) { return loaded.get() != &next; });
  BringToLife(next.roots_);
}

// ---------------------------------------------------------------------------
// The frame

void World::StepSystems(FrameStage stage) {
  // By index and up to the count at the start: a step may add a system.
  const std::size_t count = systems_.size();
  for (std::size_t index = 0; index < count; ++index) {
    if (systems_[index].first == stage) systems_[index].second->Step(*this);
  }
}

void World::SendTriggerEntered(GameObject& receiver, Collider& other) {
  // A copy: a reaction may add or remove components of the receiver.
  std::vector<Handle<Component>> targets;
  for (Component* component : receiver.Components()) targets.emplace_back(component);
  for (const Handle<Component>& target : targets) {
    Component* component = target.Get();
    if (component != nullptr && component->IsActiveAndEnabled() && !component->beingDestroyed_) {
      component->OnTriggerEntered(other);
    }
  }
}

void World::Frame(double realDelta) {
  // The clock moves before the input is read so that a script can time its
  // events by this frame's real time; no game code runs between the two.
  time_.BeginFrame(realDelta);
  input_.BeginFrame(inputSource_, time_.RealTime());
  runningFrameSteps_ = true;

  for (int steps = time_.TakeFixedSteps(); steps > 0; --steps) {
    time_.inFixedStep_ = true;
    StepSystems(FrameStage::FixedStep);
    time_.inFixedStep_ = false;
  }

  RunFirstFrameHooks();
  StepSystems(FrameStage::Interface);
  RunEachFrameHook(frameHooks_, &Component::OnFrame, &Component::lacksFrameHook_);

  routines_.ResumeDue();
  FireDelayedCalls();
  StepSystems(FrameStage::Tweens);

  StepSystems(FrameStage::Animation);

  RunEachFrameHook(lateFrameHooks_, &Component::OnLateFrame, &Component::lacksLateFrameHook_);
  StepSystems(FrameStage::Effects);
  runningFrameSteps_ = false;

  ProcessDestruction();
  if (pendingLoad_) {
    const std::string name = *std::exchange(pendingLoad_, std::nullopt);
    try {
      LoadSceneNow(name);
    } catch (const LoadError& error) {
      log_.Error("scene '{}' not loaded, the current scenes stay: {}", name, error.what());
    }
  }

  StepSystems(FrameStage::Render);
}

}  // namespace platform
