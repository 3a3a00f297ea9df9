#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/BodyEntry.h"
#include "platform/physics/detail/BulletConversions.h"
#include "platform/physics/detail/ClosestHit.h"
#include "platform/physics/detail/ColliderEntry.h"
#include "platform/physics/detail/Contact.h"
#include "platform/physics/detail/SteppingDispatcher.h"
#include "platform/physics/detail/TriggerSensor.h"

namespace platform {
namespace {

// Collision filter groups, tested both ways. Solid colliders that never fall
// (body-less ones and kinematic bodies) meet only falling bodies and triggers:
// no narrow phase runs between two of them.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kFixedGroup = btBroadphaseProxy::StaticFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kEverything = btBroadphaseProxy::AllFilter;
constexpr int kFixedMask = kDynamicGroup | kTriggerGroup;
// How far ahead of a moving collider, in its own half extents, its broadphase
// bounds reach.
constexpr float kBoundsPrediction = 0.25f;

glm::vec3 ScaleOf(const glm::mat4& matrix) {
  return {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])), glm::length(glm::vec3(matrix[2]))};
}

// The world scale measured from a matrix that turns as well as scales misses
// the scale it was made with by a rounding error; a collider is rebuilt only
// for a change beyond that.
bool SameScale(glm::vec3 measured, glm::vec3 built) {
  constexpr float kRelativeTolerance = 1e-5f;
  const glm::vec3 allowed = kRelativeTolerance * glm::max(glm::abs(built), glm::vec3(1.0f));
  return glm::all(glm::lessThanEqual(glm::abs(measured - built), allowed));
}

ShapeFields FieldsOf(const Collider& collider, ColliderShape::Kind kind) {
  switch (kind) {
    case ColliderShape::Kind::Sphere:
      return {.radius = static_cast<const SphereCollider&>(collider).radius};
    case ColliderShape::Kind::Box:
      return {.size = static_cast<const BoxCollider&>(collider).size};
    case ColliderShape::Kind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      return {.radius = capsule.radius, .height = capsule.height, .axis = capsule.axis};
    }
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------

struct PhysicsWorld::Impl {
  explicit Impl(World& owner) : world(owner) {
    dynamics.setGravity(btVector3(0.0f, kGravity, 0.0f));
    // Only what moved gets new bounds: bodies that Bullet moves, and the
    // colliders the syncs below place.
    dynamics.setForceUpdateAllAabbs(false);
    // A walking character's bounds are widened ahead of it, so that the
    // broadphase refiles it every few steps rather than at every one.
    broadphase.setVelocityPrediction(kBoundsPrediction);
  }

  ~Impl() {
    for (auto& entry : bodies) {
      if (entry->inWorld) dynamics.removeRigidBody(&entry->body);
    }
    for (ColliderEntry& entry : colliders) {
      if (entry.object) dynamics.removeCollisionObject(entry.object.get());
    }
  }

  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  ColliderEntry& EntryOf(const Collider& collider) {
    return colliders[static_cast<std::size_t>(collider.physicsSlot_)];
  }

  BodyEntry* BodyOf(const GameObject& object) {
    for (auto& entry : bodies) {
      if (&entry->rigidbody->GetGameObject() == &object) return entry.get();
    }
    return nullptr;
  }

  void Build(ColliderEntry& entry, const glm::mat4& matrix) {
    const Collider& collider = *entry.collider;
    entry.placedBy = matrix;
    entry.scale = ScaleOf(matrix);
    entry.shape = collider.ScaledShape(entry.scale);
    entry.center = collider.center;
    entry.trigger = collider.isTrigger;
    entry.fields = FieldsOf(collider, entry.shape.kind);
    entry.bulletShape = MakeShape(entry.shape);
  }

  void Attach(ColliderEntry& entry) {
    GameObject& owner = entry.collider->GetGameObject();
    if (BodyEntry* body = entry.trigger ? nullptr : BodyOf(owner)) {
      entry.body = body;
      body->parts.push_back(entry.collider);
      Rebuild(*body);
      return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.bulletShape.get());
    object.setUserPointer(entry.collider);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (entry.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Asleep, so that the step leaves its bounds alone: it never moves but by
    // a sync, which gives it new ones. Bodies that fall still meet it, and
    // the trigger sensor looks at every trigger pair whether awake or not.
    object.forceActivationState(ISLAND_SLEEPING);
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
      std::erase(body->parts, entry.collider);
      Rebuild(*body);
    }
  }

  void Place(ColliderEntry& entry) {
    const Transform& transform = entry.collider->GetTransform();
    const glm::vec3 center = entry.placedBy * glm::vec4(entry.center, 1.0f);
    entry.object->setWorldTransform(btTransform(ToBullet(transform.Rotation()), ToBullet(center)));
    entry.object->setUserIndex(dispatcher.stepsTaken);
  }

  // Puts the body together again from its parts and its component's fields.
  void Rebuild(BodyEntry& entry) {
    btRigidBody& body = entry.body;
    if (entry.inWorld) dynamics.removeRigidBody(&body);
    while (entry.compound.getNumChildShapes() > 0) entry.compound.removeChildShapeByIndex(0);
    for (const Collider* collider : entry.parts) {
      ColliderEntry& part = EntryOf(*collider);
      entry.compound.addChildShape(btTransform(btQuaternion::getIdentity(), part.Offset()), part.bulletShape.get());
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

  // Takes the collider's entry out of the array, the last entry filling its
  // place, and out of the pairs it was in.
  void Forget(Collider& collider) {
    const auto slot = static_cast<std::size_t>(collider.physicsSlot_);
    if (collider.physicsSlot_ < 0 || slot >= colliders.size() || colliders[slot].collider != &collider) return;
    Detach(colliders[slot]);
    if (slot + 1 != colliders.size()) {
      colliders[slot] = std::move(colliders.back());
      colliders[slot].collider->physicsSlot_ = static_cast<int>(slot);
    }
    colliders.pop_back();
    collider.physicsSlot_ = -1;
    const std::uint64_t key = PairKey(collider.Id());
    std::erase_if(touching, [key](const Contact& contact) { return contact.Involves(key); });
  }

  void Forget(const Rigidbody& rigidbody) {
    const auto found = std::find_if(bodies.begin(), bodies.end(),
                                    [&rigidbody](const auto& entry) { return entry->rigidbody == &rigidbody; });
    if (found == bodies.end()) return;
    std::unique_ptr<BodyEntry> entry = std::move(*found);
    bodies.erase(found);
    if (entry->inWorld) dynamics.removeRigidBody(&entry->body);
    for (Collider* part : entry->parts) {
      ColliderEntry& partEntry = EntryOf(*part);
      partEntry.body = nullptr;
      Attach(partEntry);
    }
  }

  // Brings one collider up to date with its object and its fields: a new
  // place when only its placement changed, a new shape when its size, centre,
  // scale or kind did. Most colliders, most of the time, have done neither.
  void Sync(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    const bool moved = entry.watch.Changed(collider.GetTransform());
    if (!moved) {
      if (!SameFields(entry)) Reshape(entry, entry.placedBy);
      return;
    }
    const glm::mat4 matrix = collider.GetTransform().LocalToWorldMatrix();
    const glm::vec3 measured = ScaleOf(matrix);
    if (!SameScale(measured, entry.scale) || !SameFields(entry)) {
      Reshape(entry, matrix);
      return;
    }
    entry.placedBy = matrix;
    if (entry.object) {
      Place(entry);
      dynamics.updateSingleAabb(entry.object.get());
    }
  }

  // The collider's fields as the entry was built from them. The shape's kind
  // names the collider's own type, so its fields are read without a call.
  static bool SameFields(const ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    if (collider.center != entry.center || collider.isTrigger != entry.trigger) return false;
    switch (entry.shape.kind) {
      case ColliderShape::Kind::Sphere:
        return static_cast<const SphereCollider&>(collider).radius == entry.fields.radius;
      case ColliderShape::Kind::Box:
        return static_cast<const BoxCollider&>(collider).size == entry.fields.size;
      case ColliderShape::Kind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        return capsule.radius == entry.fields.radius && capsule.height == entry.fields.height &&
               capsule.axis == entry.fields.axis;
      }
    }
    return false;
  }

  void Reshape(ColliderEntry& entry, const glm::mat4& matrix) {
    Detach(entry);
    Build(entry, matrix);
    Attach(entry);
  }

  // Brings the simulation up to date with the scene: colliders and bodies
  // being destroyed, changed fields, and transforms moved by game code. When
  // no transform in the world has changed since the last time, as between the
  // ray casts of one piece of game code, no placement is looked at.
  void SyncFromScene() {
    const bool anythingMoved = world.PlacementChanges() != placementsSynced;
    placementsSynced = world.PlacementChanges();
    for (std::size_t slot = 0; slot < colliders.size();) {
      ColliderEntry& entry = colliders[slot];
      if (entry.collider->IsBeingDestroyed()) {
        Forget(*entry.collider);  // the last entry comes here, and is looked at next
        continue;
      }
      if (anythingMoved) {
        Sync(entry);
      } else if (!SameFields(entry)) {
        Reshape(entry, entry.placedBy);
      }
      ++slot;
    }
    for (std::size_t index = 0; index < bodies.size();) {
      BodyEntry& entry = *bodies[index];
      const Rigidbody& rigidbody = *entry.rigidbody;
      if (rigidbody.IsBeingDestroyed()) {
        Forget(rigidbody);
        continue;
      }
      if (rigidbody.isKinematic != entry.kinematic || rigidbody.mass != entry.mass ||
          rigidbody.useGravity != entry.gravity) {
        Rebuild(entry);
      } else if (anythingMoved && entry.inWorld && entry.watch.Changed(rigidbody.GetTransform())) {
        MoveBodyToTransform(entry);
        dynamics.updateSingleAabb(&entry.body);
      }
      ++index;
    }
  }

  void WriteBodiesToScene() {
    for (auto& entry : bodies) {
      btRigidBody& body = entry->body;
      if (!entry->inWorld || entry->kinematic || !body.isActive()) continue;
      Transform& transform = entry->rigidbody->GetTransform();
      const btTransform& placement = body.getWorldTransform();
      transform.SetPosition(ToGlm(placement.getOrigin()));
      transform.SetRotation(ToGlm(placement.getRotation()));
      entry->watch.Changed(transform);
    }
  }

  static bool CanReport(const Collider* collider) {
    return collider != nullptr && collider->IsActiveAndEnabled() && !collider->IsBeingDestroyed();
  }

  // Told after the step from a list of handles: a reaction may destroy,
  // disable or add colliders, and what it switched off hears nothing more.
  void DeliverTriggerEvents(const std::vector<Contact>& pairs) {
    for (const Contact& contact : pairs) {
      if (!CanReport(contact.a.Get()) || !CanReport(contact.b.Get())) continue;
      world.SendTriggerEntered(contact.a->GetGameObject(), *contact.b);
      if (!CanReport(contact.a.Get()) || !CanReport(contact.b.Get())) continue;
      world.SendTriggerEntered(contact.b->GetGameObject(), *contact.a);
    }
  }

  World& world;
  // Penetration depths by sampled directions rather than by expanding
  // polytopes: as good for resting contacts, at about half the cost.
  btDefaultCollisionConfiguration configuration{[] {
    btDefaultCollisionConstructionInfo info;
    info.m_useEpaPenetrationAlgorithm = 0;
    return info;
  }()};
  TriggerSensor triggers;
  SteppingDispatcher dispatcher{&configuration, triggers};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<ColliderEntry> colliders;  // a collider's physicsSlot_ is its place here
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::uint64_t placementsSynced = 0;  // the world's count of placement changes at the last sync
  std::vector<Contact> touching;  // as of the last step, in order
  std::vector<Contact> entered;   // kept only for its room
};

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.SystemOf<PhysicsWorld>(FrameStage::FixedStep); }

void PhysicsWorld::Add(Collider& collider) {
  collider.physicsSlot_ = static_cast<int>(impl_->colliders.size());
  ColliderEntry& entry = impl_->colliders.emplace_back();
  entry.collider = &collider;
  entry.watch.Changed(collider.GetTransform());
  impl_->Build(entry, collider.GetTransform().LocalToWorldMatrix());
  impl_->Attach(entry);
}

void PhysicsWorld::Remove(Collider& collider) { impl_->Forget(collider); }

void PhysicsWorld::Add(Rigidbody& rigidbody) {
  GameObject& owner = rigidbody.GetGameObject();
  if (impl_->BodyOf(owner) != nullptr) {
    impl_->world.GetLog().Warn("'{}': a second Rigidbody on one object is ignored", owner.GetTransform().Path());
    return;
  }
  BodyEntry& body = *impl_->bodies.emplace_back(std::make_unique<BodyEntry>(rigidbody));
  for (ColliderEntry& entry : impl_->colliders) {
    if (&entry.collider->GetGameObject() != &owner || entry.trigger) continue;
    impl_->Detach(entry);
    entry.body = &body;
    body.parts.push_back(entry.collider);
  }
  impl_->Rebuild(body);
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) { impl_->Forget(rigidbody); }

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
  assert(layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32 && "PhysicsWorld: layers are 0 to 31");
  auto& meet = impl_->dispatcher.layersMeet;
  const auto a = static_cast<std::size_t>(layerA);
  const auto b = static_cast<std::size_t>(layerB);
  meet[a] = collide ? meet[a] | LayerBit(layerB) : meet[a] & ~LayerBit(layerB);
  meet[b] = collide ? meet[b] | LayerBit(layerA) : meet[b] & ~LayerBit(layerA);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  assert(layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32 && "PhysicsWorld: layers are 0 to 31");
  return (impl_->dispatcher.layersMeet[static_cast<std::size_t>(layerA)] & LayerBit(layerB)) != 0;
}

std::optional<RaycastHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask layers, TriggerHits triggers) {
  assert(glm::dot(direction, direction) > 0.0f && "PhysicsWorld::RayCast: a ray needs a direction");
  impl_->SyncFromScene();
  const glm::vec3 to = origin + glm::normalize(direction) * maxDistance;
  if (to == origin) return std::nullopt;  // no length: nothing to strike, and no direction to walk the tree by
  ClosestHit closest(origin, to, layers, triggers);
  impl_->broadphase.rayTest(ToBullet(origin), ToBullet(to), closest);
  if (closest.collider == nullptr) return std::nullopt;
  // The point placed along the ray as Bullet's own ray test placed it.
  const float rest = 1.0f - closest.fraction;
  return RaycastHit{.collider = closest.collider,
                    .point = rest * origin + closest.fraction * to,
                    .normal = closest.normal,
                    .distance = closest.fraction * maxDistance};
}

void PhysicsWorld::Step(World& world) {
  Impl& impl = *impl_;
  impl.SyncFromScene();
  impl.triggers.BeginStep();
  impl.dynamics.stepSimulation(world.GetTime().FixedDeltaTime(), 0);
  ++impl.dispatcher.stepsTaken;
  impl.WriteBodiesToScene();
  std::vector<Contact>& now = impl.triggers.Touching();
  impl.entered.clear();
  std::set_difference(now.begin(), now.end(), impl.touching.begin(), impl.touching.end(),
                      std::back_inserter(impl.entered));
  impl.touching.assign(now.begin(), now.end());
  impl.DeliverTriggerEvents(impl.entered);
}

}  // namespace platform
