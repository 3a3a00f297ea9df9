#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "actors/TriggerAction.h"
#include "level/Level.h"
#include "level/LineOfFire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace leveltest {

// How the line of fire to a target fared, frame by frame.
struct Watched {
  std::vector<bool> clear;
  std::vector<bool> intoCivilian;
};

// A shipped level scene, loaded to see whether what it is built around holds.
class LevelIdeaSceneTest : public gametest::GameSceneTest {
 protected:
  // The scope fires once its zoom value, growing by `Level::zoomSpeed` a game second, reaches 2.
  static constexpr float kFireAtZoom = 2.0f;

  Level& Load(const std::string& scene) {
    world_.LoadSceneNow(scene);
    Frames(1);
    level_ = world_.FindFirst<Level>();
    return *level_;
  }

  Enemy& Target(const std::string& name) { return *Character(name).GetComponent<Enemy>(); }

  static std::string AmongTheCharacters(const std::string& path) {
    std::string full(object_name::kCharacters);
    full += '/';
    full += path;
    return full;
  }

  platform::GameObject& Character(const std::string& path) {
    const std::string full = AmongTheCharacters(path);
    platform::GameObject* found = world_.Find(full);
    if (found == nullptr) ADD_FAILURE() << full << " is missing";
    return *found;
  }

  // What the controller does to the prop whose collider a shot struck.
  void Shoot(const std::string& colliderPath) {
    platform::Transform& prop = *world_.Find(colliderPath)->GetTransform().GetParent()->GetParent();
    world_.Destroy(child::kIntactForm.Walk(prop)->GetGameObject());
    child::kBrokenForm.Walk(prop)->GetGameObject().SetActive(true);
  }

  // What the controller does to the hanging load at `path` when a shot cuts its rope.
  void Release(const std::string& path) {
    world_.Find(path + "/Release point")->GetComponent<TriggerAction>()->StartAction();
  }

  Sight Look(const std::string& path) { return LookAt(world_, *level_, path); }

  [[nodiscard]] bool InTheClear(const std::string& path) {
    const Sight sight = Look(path);
    return sight.zooms && sight.shot == Struck::Target;
  }

  // The line of fire to the target at `path`, watched for `seconds` of game time; `eachFrame`
  // looks at whatever else the test follows, after every frame.
  Watched Watch(const std::string& path, double seconds, const std::function<void()>& eachFrame = {}) {
    Watched watched;
    for (double t = 0.0; t < seconds; t += kFrame) {
      Frames(1);
      if (eachFrame) eachFrame();
      const Sight sight = Look(path);
      watched.clear.push_back(sight.zooms && sight.shot == Struck::Target);
      watched.intoCivilian.push_back(sight.shot == Struck::Civilian);
    }
    return watched;
  }

  // How far `carrier` moves in the three seconds after the target at `path`, riding it, falls.
  float DriftAfterFalling(const std::string& path, const platform::Transform& carrier) {
    Target(path).Die();
    Frames(2);
    const glm::vec3 fellAt = carrier.Position();
    Seconds(3.0);
    return glm::distance(carrier.Position(), fellAt);
  }

  // Whether a blast has reached `civilian`: his body has taken its colour.
  static bool Burnt(const platform::Transform& civilian) {
    const platform::Transform& body = *child::kBody.Walk(civilian);
    const std::shared_ptr<platform::Material> worn =
        body.GetGameObject().GetComponent<platform::MeshRenderer>()->GetMaterial();
    return worn->Name() == material::kBlood;
  }

  bool Burnt(const std::string& path) { return Burnt(Character(path).GetTransform()); }

  // The nearest civilian to the target at `path`, in metres.
  float NearestCivilian(const std::string& path) {
    const glm::vec3 at = Target(path).GetTransform().Position();
    float nearest = 1e9f;
    for (const Citizen* civilian : world_.FindAll<Citizen>()) {
      nearest = std::min(nearest, glm::distance(at, civilian->GetTransform().Position()));
    }
    return nearest;
  }

  // What a shot aimed half a body's width past the target's shoulder, toward `civilian`, strikes first.
  const platform::GameObject* ShotBeside(const std::string& target, const std::string& civilian) {
    const glm::vec3 at = Target(target).GetTransform().Position();
    const glm::vec3 beside = Character(civilian).GetTransform().Position();
    const glm::vec3 eye = level_->camHolder->GetTransform().Position();
    const glm::vec3 aside = at + glm::normalize(beside - at) * 0.75f;
    const auto shot =
        platform::PhysicsWorld::Of(world_).RayCast(eye, aside - eye, Level::kRayLength, Level::kShotLayers);
    return shot ? shot->GetGameObject() : nullptr;
  }

  // The view turned to `yaw` and `pitch`, as a finger leaves it.
  void Turn(float yaw, float pitch) {
    level_->camHolder->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    level_->cam->GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    level_->needCamXRotation = yaw;
    level_->needCamYRotation = pitch;
    Frames(1);
  }

  [[nodiscard]] double ShotTimer() const { return kFireAtZoom / level_->zoomSpeed; }

  Level* level_ = nullptr;
};

}  // namespace leveltest
