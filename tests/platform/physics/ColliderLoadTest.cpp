// Colliders and bodies written in scene files.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

#include "platform/core/LoadError.h"
#include "platform/core/World.h"
#include "platform/engine/EngineTypes.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene_io/SceneLoader.h"

namespace platform {
namespace {

// Scenes are written as real files and read by the SceneLoader, so these tests cover the way from
// JSON text to component fields and on to the physics world.
class ColliderLoadTest : public testing::Test {
 protected:
  ColliderLoadTest() {
    // The types must be known to the world before a scene that names them is loaded.
    EngineTypes::RegisterAll(world_.Types());
    world_.SetSceneSource(&loader_);
  }

  void WriteScene(const std::string& name, const std::string& text) {
    folder_.Write("scenes/" + name + ".json", text);
  }

  testsupport::TemporaryDirectory folder_;
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  SceneLoader loader_{AssetPaths({folder_.Path()})};
};

TEST_F(ColliderLoadTest, ShapesAndBodiesLoadFromTheirFields) {
  WriteScene("yard", R"({"objects": [
    {"name": "Zoom", "layer": 9, "position": [0, 0, 10], "components": [
      {"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 1], "isTrigger": true}]},
    {"name": "Load", "position": [5, 0, 10], "components": [
      {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "axis": "z"},
      {"type": "Rigidbody", "isKinematic": true, "mass": 2}]}
  ]})");
  world_.LoadSceneNow("yard");

  const BoxCollider& zoom = *world_.Find("Zoom")->GetComponent<BoxCollider>();
  EXPECT_EQ(zoom.center, glm::vec3(0, 1, 0));
  EXPECT_EQ(zoom.size, glm::vec3(1, 2, 1));
  EXPECT_TRUE(zoom.isTrigger);
  const CapsuleCollider& capsule = *world_.Find("Load")->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule.axis, CapsuleAxis::Z);
  EXPECT_FLOAT_EQ(capsule.height, 3.0f);
  const Rigidbody& body = *world_.Find("Load")->GetComponent<Rigidbody>();
  EXPECT_TRUE(body.isKinematic);
  EXPECT_FLOAT_EQ(body.mass, 2.0f);

  PhysicsWorld& physics = PhysicsWorld::Of(world_);
  // No step has run since the load, so the ray cast itself must take in the new colliders. At
  // height 1.5 the ray meets the box, which reaches from 0 to 2, on its near face at z = 10 - 0.5
  // = 9.5. The mask leaves only layer 9, and the trigger counts as a hit here.
  const auto hit = physics.RayCast({0, 1.5f, 0}, {0, 0, 1}, 100.0f, LayerBit(9));
  // Asserted rather than expected, because the next line dereferences the hit.
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  // The height counts the rounded ends, so the capsule reaches 1.5 to each side and its tip is at
  // 10 - 1.5 = 8.5. Standing along y it would be struck at its radius, at 9.75.
  const auto pole = physics.RayCast({5, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(pole);
  EXPECT_NEAR(pole->distance, 8.5f, 0.01f) << "3 long along z";
}

TEST_F(ColliderLoadTest, AnUnknownCapsuleAxisNamesTheFieldAndWhatWouldDo) {
  WriteScene("bent", R"({"objects": [{"name": "Pole", "components": [{"type": "CapsuleCollider", "axis": "w"}]}]})");
  try {
    world_.LoadSceneNow("bent");
    FAIL() << "the scene loaded";
  } catch (const LoadError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("bent.json"), std::string::npos) << message;
    // The place is given as a path into the JSON: first object, first component, its axis field.
    EXPECT_NE(message.find("/objects/0/components/0/axis"), std::string::npos) << message;
    EXPECT_NE(message.find(R"("x", "y" or "z")"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace platform
