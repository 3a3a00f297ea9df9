#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace physicstest {

// Notes every trigger-entered it is told of as "<own object> <- <other object>"
// in a list the test gives, then does what the test asked for.
class TriggerProbe : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<TriggerProbe>& type) { type.Name("TriggerProbe"); }

  std::vector<std::string>* journal = nullptr;
  std::function<void(platform::Collider&)> reaction;

 protected:
  void OnTriggerEntered(platform::Collider& other) override {
    journal->push_back(GetGameObject().Name() + " <- " + other.GetGameObject().Name());
    if (reaction) reaction(other);
  }
};

class PhysicsTest : public testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  platform::GameObject& Make(std::string name, glm::vec3 position, platform::GameObject* parent = nullptr) {
    platform::GameObject& object =
        world_.CreateObject(std::move(name), parent != nullptr ? &parent->GetTransform() : nullptr);
    object.GetTransform().SetPosition(position);
    return object;
  }

  // An object with a collider of type T and a probe that writes into journal_.
  template <class T>
  T& MakeWith(std::string name, glm::vec3 position, bool isTrigger = false) {
    platform::GameObject& object = Make(std::move(name), position);
    object.AddComponent<TriggerProbe>().journal = &journal_;
    T& collider = object.AddComponent<T>();
    collider.isTrigger = isTrigger;
    return collider;
  }

  // One physics step (a frame of exactly the fixed step at time scale 1).
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world_.Frame(platform::Time::kFixedDeltaTime);
  }

  // What a ray cast struck, and how far away: null and -1 for a miss.
  template <class... Options>
  platform::Collider* Struck(glm::vec3 origin, glm::vec3 direction, float maxDistance, Options... options) {
    const auto hit = Physics().RayCast(origin, direction, maxDistance, options...);
    return hit ? hit->collider.Get() : nullptr;
  }
  template <class... Options>
  float Distance(glm::vec3 origin, glm::vec3 direction, float maxDistance, Options... options) {
    const auto hit = Physics().RayCast(origin, direction, maxDistance, options...);
    return hit ? hit->distance : -1.0f;
  }

  std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

  platform::PhysicsWorld& Physics() { return platform::PhysicsWorld::Of(world_); }

  platform::Log log_{platform::Log::Options{.toStandardError = false, .capture = true}};
  platform::World world_{log_};
  std::vector<std::string> journal_;
};

}  // namespace physicstest
