#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MaterialRef.h"
#include "platform/render/MeshRenderer.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace actortest {

// Builds characters the way level scenes lay them out: an animated root whose
// child 0 is the body (here a torso of two material slots with a head mesh
// under it) and whose child 1 carries the marker.
class ActorTest : public gametest::GameSceneTest {
 protected:
  platform::GameObject& MakeCharacter(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
    platform::GameObject& root = world_.CreateObject(name);
    root.GetTransform().SetPosition(position);
    root.AddComponent<platform::Animator>().SetController("character");
    platform::GameObject& body = world_.CreateObject("Body", &root.GetTransform());
    body.AddComponent<platform::MeshRenderer>().SetMaterials({Material("default"), Material("default")});
    world_.CreateObject("Head", &body.GetTransform()).AddComponent<platform::MeshRenderer>();
    world_.CreateObject("Marker", &root.GetTransform());
    return root;
  }

  std::shared_ptr<platform::Material> Material(const std::string& name) {
    return platform::MaterialRef(name).Resolve(world_);
  }

  // How many material slots of the body (child 0 and below) are `name`, out of how many.
  std::pair<int, int> BodySlots(const platform::GameObject& character, const std::string& name) {
    const std::shared_ptr<platform::Material> wanted = Material(name);
    int matching = 0;
    int total = 0;
    for (platform::MeshRenderer* mesh :
         child::kBody.Walk(character.GetTransform())->GetGameObject().GetComponentsInChildren<platform::MeshRenderer>(true)) {
      for (const std::shared_ptr<platform::Material>& slot : mesh->Materials()) {
        ++total;
        if (slot == wanted) ++matching;
      }
    }
    return {matching, total};
  }

  // A collider tagged `tag` that overlaps `at` when the physics next steps.
  platform::SphereCollider& MakeVolume(const std::string& tag, glm::vec3 at = glm::vec3(0.0f)) {
    platform::GameObject& volume = world_.CreateObject(tag + " volume");
    volume.SetTag(tag);
    volume.GetTransform().SetPosition(at);
    platform::SphereCollider& sphere = volume.AddComponent<platform::SphereCollider>();
    sphere.isTrigger = true;
    return sphere;
  }

  static platform::Animator& AnimatorOf(const platform::GameObject& character) {
    return *character.GetComponent<platform::Animator>();
  }
};

}  // namespace actortest
