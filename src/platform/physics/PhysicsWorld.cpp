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
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyEntry.h"
#include "platform/physics/detail/BulletConversions.h"
#include "platform/physics/detail/ClosestHit.h"
#include "platform/physics/detail/ColliderEntry.h"
#include "platform/physics/detail/Contact.h"
#include "platform/physics/detail/SteppingDispatcher.h"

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

glm::vec3 ScaleOf(const glm::mat4& matrix) {
  return {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])), glm::length(glm::vec3(matrix[2]))};
}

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
