#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Collision filter groups, tested both ways. Solid colliders that never fall
// (body-less ones and kinematic bodies) meet only falling bodies and triggers:
// no narrow phase runs between two of them.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kFixedGroup = btBroadphaseProxy::StaticFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kEverything = btBroadphaseProxy::AllFilter;
constexpr int kFixedMask = kDynamicGroup | kTriggerGroup;

// Bullet's default collision margin, cut down for boxes too thin to hold it.
constexpr float kBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
      const float thinnest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
      box->setMargin(std::min(kBoxMargin, 0.5f * thinnest));
      return box;
    }
    case ColliderShape::Kind::Capsule: {
      const float cylinder = shape.height - 2.0f * shape.radius;
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
      return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
    }
  }
  return nullptr;
}

glm::vec3 ScaleOf(const glm::mat4& matrix) {
  return {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])), glm::length(glm::vec3(matrix[2]))};
}

// Tells whether a transform's world placement may have changed since the last
// look, from the change counts of it and of each ancestor, level by level.
class PlacementWatch {
 public:
  bool Changed(const Transform& transform) {
    bool changed = false;
    std::size_t level = 0;
    for (const Transform* at = &transform; at != nullptr; at = at->GetParent(), ++level) {
      if (level == counts_.size()) {
        counts_.push_back(at->ChangeCount());
        changed = true;
      } else if (counts_[level] != at->ChangeCount()) {
        counts_[level] = at->ChangeCount();
        changed = true;
      }
    }
    if (level < counts_.size()) {
      counts_.resize(level);
      changed = true;
    }
    return changed;
  }

 private:
  std::vector<std::uint32_t> counts_;
};

std::uint64_t PairKey(ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

// ---------------------------------------------------------------------------
// What the physics keeps for each enabled collider and rigid body

struct BodyEntry;

struct ColliderEntry {
  Collider* collider;  // the entry lives exactly as long as its collider is enabled
  ColliderShape shape;
  glm::vec3 center{0.0f};
  glm::vec3 scale{1.0f};
  bool trigger = false;
  glm::mat4 placedBy{1.0f};  // the object's world matrix it was last placed by
  PlacementWatch watch;
  int placedAfterStep = 0;  // the count of steps taken when it was last placed
  std::unique_ptr<btCollisionShape> bulletShape;
  std::unique_ptr<btCollisionObject> object;  // while on its own
  BodyEntry* body = nullptr;                   // while part of a rigid body

  [[nodiscard]] btVector3 Offset() const { return ToBullet(center * scale); }
};

struct BodyEntry {
  explicit BodyEntry(Rigidbody& owner)
      : rigidbody(&owner), body(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &compound)) {
    body.setUserPointer(this);
  }

  Rigidbody* rigidbody;
  btCompoundShape compound{false};
  btRigidBody body;
  std::vector<ColliderEntry*> parts;  // in the compound's child order
  bool kinematic = false;             // as built
  float mass = 0.0f;
  bool gravity = true;
  bool inWorld = false;
  PlacementWatch watch;  // the transform as it was when body and transform last agreed
};

// The collider a contact or ray hit belongs to: a body's part by its index in
// the compound, else the collision object's own collider.
ColliderEntry& EntryOf(const btCollisionObject* object, int part) {
  if (const btRigidBody* body = btRigidBody::upcast(object)) {
    const auto& parts = static_cast<const BodyEntry*>(body->getUserPointer())->parts;
    return *parts[part >= 0 && part < static_cast<int>(parts.size()) ? static_cast<std::size_t>(part) : 0];
  }
  return *static_cast<ColliderEntry*>(object->getUserPointer());
}

GameObject& OwnerOf(const btCollisionObject* object) {
  if (const btRigidBody* body = btRigidBody::upcast(object)) {
    return static_cast<const BodyEntry*>(body->getUserPointer())->rigidbody->GetGameObject();
  }
  return static_cast<const ColliderEntry*>(object->getUserPointer())->collider->GetGameObject();
}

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

class SteppingDispatcher final : public btCollisionDispatcher {
 public:
  explicit SteppingDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(&SteppingDispatcher::NearCallback);
  }

  int stepsTaken = 0;

 private:
  // Two colliders that have not moved since the last step's narrow phase
  // (body-less ones left where they were, bodies asleep) still touch just as
  // it found them: their manifold stands as it is. Triggers resting inside
  // each other, and boxes at rest on the ground, cost nothing until one moves.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const int stepsTaken = static_cast<SteppingDispatcher&>(dispatcher).stepsTaken;
    auto settled = [stepsTaken](const btBroadphaseProxy* proxy) {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (btRigidBody::upcast(object) != nullptr) return object->getActivationState() == ISLAND_SLEEPING;
      return static_cast<const ColliderEntry*>(object->getUserPointer())->placedAfterStep < stepsTaken;
    };
    if (pair.m_algorithm != nullptr && settled(pair.m_pProxy0) && settled(pair.m_pProxy1)) return;
    defaultNearCallback(pair, dispatcher, info);
  }
};

class ClosestHit final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ClosestHit(const btVector3& from, const btVector3& to, LayerMask layers, TriggerHits triggers)
      : ClosestRayResultCallback(from, to), layers_(layers), triggers_(triggers) {}

  [[nodiscard]] bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if ((layers_ & LayerBit(OwnerOf(object).Layer())) == 0) return false;
    return triggers_ == TriggerHits::Hit || object->hasContactResponse();
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  int part = -1;

 private:
  LayerMask layers_;
  TriggerHits triggers_;
};

}  // namespace

// ---------------------------------------------------------------------------

struct PhysicsWorld::Impl {
  explicit Impl(World& owner) : world(owner) {
    dynamics.setGravity(btVector3(0.0f, kGravity, 0.0f));
    // Only what moved gets new bounds; the syncs below refresh them.
    dynamics.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& [owner, entry] : bodies) {
      if (entry->inWorld) dynamics.removeRigidBody(&entry->body);
    }
    for (auto& [owner, entry] : colliders) {
      if (entry->object) dynamics.removeCollisionObject(entry->object.get());
    }
  }

  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  BodyEntry* BodyOf(const GameObject& object) {
    const auto found = bodies.find(&object);
    return found == bodies.end() ? nullptr : found->second.get();
  }

  void Build(ColliderEntry& entry, const glm::mat4& matrix) {
    const Collider& collider = *entry.collider;
    entry.placedBy = matrix;
    entry.scale = ScaleOf(matrix);
    entry.shape = collider.ScaledShape(entry.scale);
    entry.center = collider.center;
    entry.trigger = collider.isTrigger;
    entry.bulletShape = MakeShape(entry.shape);
    entry.bulletShape->setUserPointer(&entry);
  }

  void Attach(ColliderEntry& entry) {
    GameObject& owner = entry.collider->GetGameObject();
    if (BodyEntry* body = entry.trigger ? nullptr : BodyOf(owner)) {
      entry.body = body;
      body->parts.push_back(&entry);
      Rebuild(*body);
      return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.bulletShape.get());
    object.setUserPointer(&entry);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (entry.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Never asleep, so that a collider that moves or a trigger that appears
    // beside resting things still has its contacts found.
    object.forceActivationState(DISABLE_DEACTIVATION);
    Place(entry);
    dynamics.addCollisionObject(&object, entry.trigger ? kTriggerGroup : kFixedGroup,
                                entry.trigger ? kEverything : kFixedMask);
  }

  void Detach(ColliderEntry& entry) {
    if (entry.object) {
      dynamics.removeCollisionObject(entry.object.get());
      entry.object.reset();
    }
    if (BodyEntry* body = std::exchange(entry.body, nullptr)) {
      std::erase(body->parts, &entry);
      Rebuild(*body);
    }
  }

  void Place(ColliderEntry& entry) {
    entry.placedAfterStep = dispatcher.stepsTaken;
    const Transform& transform = entry.collider->GetTransform();
    const glm::vec3 center = entry.placedBy * glm::vec4(entry.center, 1.0f);
    entry.object->setWorldTransform(btTransform(ToBullet(transform.Rotation()), ToBullet(center)));
  }

  // Puts the body together again from its parts and its component's fields.
  void Rebuild(BodyEntry& entry) {
    btRigidBody& body = entry.body;
    if (entry.inWorld) dynamics.removeRigidBody(&body);
    while (entry.compound.getNumChildShapes() > 0) entry.compound.removeChildShapeByIndex(0);
    for (ColliderEntry* part : entry.parts) {
      entry.compound.addChildShape(btTransform(btQuaternion::getIdentity(), part->Offset()), part->bulletShape.get());
    }
    const Rigidbody& rigidbody = *entry.rigidbody;
    const bool wasMoving = entry.inWorld && !entry.kinematic;
    entry.kinematic = rigidbody.isKinematic;
    entry.mass = rigidbody.mass;
    entry.gravity = rigidbody.useGravity;
    entry.inWorld = !entry.parts.empty();
    if (!entry.inWorld) return;

    body.setCollisionShape(&entry.compound);
    // A falling body keeps its speed through a change of shape or mass; one
    // that starts to fall starts from rest.
    if (!wasMoving || entry.kinematic) {
      body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
      body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    if (entry.kinematic) {
      body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
      body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      // A body needs some mass to fall at all.
      const float mass = std::max(entry.mass, 1e-3f);
      btVector3 inertia;
      entry.compound.calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    MoveBodyToTransform(entry);
    dynamics.addRigidBody(&body, entry.kinematic ? kFixedGroup : kDynamicGroup,
                          entry.kinematic ? kFixedMask : kEverything);
    body.setGravity(btVector3(0.0f, entry.gravity ? kGravity : 0.0f, 0.0f));
  }

  void MoveBodyToTransform(BodyEntry& entry) {
    const Transform& transform = entry.rigidbody->GetTransform();
    entry.watch.Changed(transform);
    const btTransform placement(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
    entry.body.setWorldTransform(placement);
    entry.body.setInterpolationWorldTransform(placement);
    entry.body.activate(true);
  }

  void Forget(const Collider& collider) {
    const auto found = colliders.find(&collider);
    if (found == colliders.end()) return;
    Detach(*found->second);
    colliders.erase(found);
    const std::uint64_t key = PairKey(collider.Id());
    std::erase_if(touching, [key](const Contact& contact) { return contact.Involves(key); });
  }

  void Forget(const Rigidbody& rigidbody) {
    const auto found = bodies.find(&rigidbody.GetGameObject());
    if (found == bodies.end() || found->second->rigidbody != &rigidbody) return;
    std::unique_ptr<BodyEntry> entry = std::move(found->second);
    bodies.erase(found);
    if (entry->inWorld) dynamics.removeRigidBody(&entry->body);
    for (ColliderEntry* part : entry->parts) {
      part->body = nullptr;
      Attach(*part);
    }
  }

  // Brings the simulation up to date with the scene: colliders and bodies
  // that went away, changed fields, and transforms moved by game code.
  void SyncFromScene() {
    std::vector<const Collider*> goneColliders;
    for (auto& [collider, entry] : colliders) {
      if (collider->IsBeingDestroyed()) {
        goneColliders.push_back(collider);
        continue;
      }
      const bool moved = entry->watch.Changed(collider->GetTransform());
      const glm::mat4 matrix = moved ? collider->GetTransform().LocalToWorldMatrix() : entry->placedBy;
      const glm::vec3 scale = moved ? ScaleOf(matrix) : entry->scale;
      if (scale != entry->scale || collider->ScaledShape(scale) != entry->shape || collider->center != entry->center ||
          collider->isTrigger != entry->trigger) {
        Detach(*entry);
        Build(*entry, matrix);
        Attach(*entry);
      } else if (moved) {
        entry->placedBy = matrix;
        if (entry->object) {
          Place(*entry);
          dynamics.updateSingleAabb(entry->object.get());
        }
      }
    }
    for (const Collider* collider : goneColliders) Forget(*collider);

    std::vector<const Rigidbody*> goneBodies;
    for (auto& [owner, entry] : bodies) {
      const Rigidbody& rigidbody = *entry->rigidbody;
      if (rigidbody.IsBeingDestroyed()) {
        goneBodies.push_back(&rigidbody);
      } else if (rigidbody.isKinematic != entry->kinematic || rigidbody.mass != entry->mass ||
                 rigidbody.useGravity != entry->gravity) {
        Rebuild(*entry);
      } else if (entry->inWorld && entry->watch.Changed(rigidbody.GetTransform())) {
        MoveBodyToTransform(*entry);
        dynamics.updateSingleAabb(&entry->body);
      }
    }
    for (const Rigidbody* rigidbody : goneBodies) Forget(*rigidbody);
  }

  void WriteBodiesToScene() {
    for (auto& [owner, entry] : bodies) {
      btRigidBody& body = entry->body;
      if (!entry->inWorld || entry->kinematic || !body.isActive()) continue;
      Transform& transform = entry->rigidbody->GetTransform();
      const btTransform& placement = body.getWorldTransform();
      transform.SetPosition(ToGlm(placement.getOrigin()));
      transform.SetRotation(ToGlm(placement.getRotation()));
      entry->watch.Changed(transform);
    }
  }

  // Every pair of a trigger and another collider of another object that the
  // narrow phase of this step found touching, in order.
  std::vector<Contact> TouchingPairs() {
    std::vector<Contact> pairs;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
      const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
      const bool anyTrigger = !manifold.getBody0()->hasContactResponse() || !manifold.getBody1()->hasContactResponse();
      if (!anyTrigger || &OwnerOf(manifold.getBody0()) == &OwnerOf(manifold.getBody1())) continue;
      for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() >= 0.0f) continue;
        Collider* a = EntryOf(manifold.getBody0(), point.m_index0).collider;
        Collider* b = EntryOf(manifold.getBody1(), point.m_index1).collider;
        std::uint64_t first = PairKey(a->Id());
        std::uint64_t second = PairKey(b->Id());
        if (second < first) {
          std::swap(first, second);
          std::swap(a, b);
        }
        pairs.push_back({first, second, a, b});
      }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const Contact& x, const Contact& y) { return !(x < y) && !(y < x); }),
                pairs.end());
    return pairs;
  }

  static bool CanReport(const Collider* collider) {
    return collider != nullptr && collider->IsActiveAndEnabled() && !collider->IsBeingDestroyed();
  }

  // Told after the step from a list of handles: a reaction may destroy,
  // disable or add colliders, and what it switched off hears nothing more.
  void DeliverTriggerEvents(const std::vector<Contact>& entered) {
    for (const Contact& contact : entered) {
      if (!CanReport(contact.a.Get()) || !CanReport(contact.b.Get())) continue;
      world.SendTriggerEntered(contact.a->GetGameObject(), *contact.b);
      if (!CanReport(contact.a.Get()) || !CanReport(contact.b.Get())) continue;
      world.SendTriggerEntered(contact.b->GetGameObject(), *contact.a);
    }
  }

  World& world;
  // Penetration depths by sampled directions rather than by expanding
  // polytopes: as good for resting contacts and triggers, and about half the
  // cost where a trigger holds a whole capsule or box inside it.
  btDefaultCollisionConfiguration configuration{[] {
    btDefaultCollisionConstructionInfo info;
    info.m_useEpaPenetrationAlgorithm = 0;
    return info;
  }()};
  SteppingDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> colliders;
  std::unordered_map<const GameObject*, std::unique_ptr<BodyEntry>> bodies;
  std::vector<Contact> touching;  // as of the last step, in order
};

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.SystemOf<PhysicsWorld>(FrameStage::FixedStep); }

void PhysicsWorld::Add(Collider& collider) {
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->watch.Changed(collider.GetTransform());
  impl_->Build(*entry, collider.GetTransform().LocalToWorldMatrix());
  impl_->Attach(*entry);
  impl_->colliders.emplace(&collider, std::move(entry));
}

void PhysicsWorld::Remove(Collider& collider) { impl_->Forget(collider); }

void PhysicsWorld::Add(Rigidbody& rigidbody) {
  GameObject& owner = rigidbody.GetGameObject();
  if (impl_->BodyOf(owner) != nullptr) {
    impl_->world.GetLog().Warn("'{}': a second Rigidbody on one object is ignored", owner.GetTransform().Path());
    return;
  }
  BodyEntry& body = *impl_->bodies.emplace(&owner, std::make_unique<BodyEntry>(rigidbody)).first->second;
  for (auto& [collider, entry] : impl_->colliders) {
    if (&collider->GetGameObject() != &owner || entry->trigger) continue;
    impl_->Detach(*entry);
    entry->body = &body;
    body.parts.push_back(entry.get());
  }
  impl_->Rebuild(body);
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) { impl_->Forget(rigidbody); }

std::optional<RaycastHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask layers, TriggerHits triggers) {
  assert(glm::dot(direction, direction) > 0.0f && "PhysicsWorld::RayCast: a ray needs a direction");
  impl_->SyncFromScene();
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + glm::normalize(direction) * maxDistance);
  ClosestHit closest(from, to, layers, triggers);
  impl_->dynamics.rayTest(from, to, closest);
  if (!closest.hasHit()) return std::nullopt;
  return RaycastHit{.collider = EntryOf(closest.m_collisionObject, closest.part).collider,
                    .point = ToGlm(closest.m_hitPointWorld),
                    .normal = glm::normalize(ToGlm(closest.m_hitNormalWorld)),
                    .distance = closest.m_closestHitFraction * maxDistance};
}

void PhysicsWorld::Step(World& /*world*/) {
  impl_->SyncFromScene();
  impl_->dynamics.stepSimulation(Time::kFixedDeltaTime, 0);
  ++impl_->dispatcher.stepsTaken;
  impl_->WriteBodiesToScene();
  std::vector<Contact> now = impl_->TouchingPairs();
  std::vector<Contact> entered;
  std::set_difference(now.begin(), now.end(), impl_->touching.begin(), impl_->touching.end(),
                      std::back_inserter(entered));
  impl_->touching = std::move(now);
  impl_->DeliverTriggerEvents(entered);
}

}  // namespace platform
