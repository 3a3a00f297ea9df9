#pragma once

#include <string>

#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "level/Level.h"
#include "level/LineOfFire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace leveltest {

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

  platform::GameObject& Character(const std::string& path) {
    std::string full(object_name::kCharacters);
    full += '/';
    full += path;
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

  Sight Look(const std::string& path) { return LookAt(world_, *level_, path); }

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
