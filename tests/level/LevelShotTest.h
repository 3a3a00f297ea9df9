#pragma once

// A level to shoot in: two targets, a civilian and a wall, and the means to aim
// at them and wait for the bullet, shared by the firing and hit tests.

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "actors/Enemy.h"
#include "level/Level.h"
#include "level/LevelTestScene.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace leveltest {

using nlohmann::json;

// A target standing with its feet at `feet`, facing the player.
inline json Target(const std::string& name, glm::vec3 feet, int charID, int reward) {
  json target = leveltest::TargetInstance(name, "CharHolder_Parant/" + name, {feet.x, feet.y + 1.0f, feet.z});
  target["rotation"] = {0, 180, 0};
  target["overrides"][""] = {{"components", {{"Enemy", {{"charID", charID}, {"reward", reward}}}}}};
  return target;
}

inline json Civilian(const std::string& name, glm::vec3 feet) {
  return {
      {"prefab", "civilian"}, {"name", name}, {"position", {feet.x, feet.y + 1.0f, feet.z}}, {"rotation", {0, 180, 0}}};
}

// Where a shot at a character standing at `feet` strikes its chest.
inline glm::vec3 Chest(glm::vec3 feet) { return feet + glm::vec3(0.0f, 0.8f, 0.0f); }

inline constexpr glm::vec3 kNear{2.0f, 0.0f, -9.0f};
inline constexpr glm::vec3 kFar{-4.0f, 0.0f, 14.0f};
inline constexpr glm::vec3 kWall{6.0f, 1.0f, -4.0f};

class ShotTest : public gametest::GameSceneTest {
 protected:
  // The test level with two targets (near and far), a civilian, a wall and
  // `more`; unless `introOver` is false, the intro is over and the player aims.
  Level& StartLevel(json fields = json::object(), const json& more = json::array(), bool introOver = true) {
    json controller = {{"bulletTemplates", {{{"prefab", "bullet"}}, {{"prefab", "bullet"}}, {{"prefab", "bullet"}}}},
                       {"bulletFireTemplates",
                        {{{"prefab", "muzzle_flash"}}, {{"prefab", "muzzle_flash"}}, {{"prefab", "muzzle_flash"}}}},
                       {"ammoCount", 3}};
    controller.update(fields);
    json scene = json::parse(leveltest::LevelScene(controller));
    scene["objects"].push_back(
        {{"name", object_name::kCharacters},
         {"children",
          {Target("Near", kNear, 0, 10), Target("Far", kFar, 1, 15), Civilian("Passer-by", {-6.0f, 0.0f, -5.0f})}}});
    scene["objects"].push_back({{"name", "Wall"},
                                {"position", {kWall.x, kWall.y, kWall.z}},
                                {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 0.2}}}}}});
    for (const json& object : more) scene["objects"].push_back(object);
    WriteScene("level1", scene.dump());
    world_.LoadSceneNow("level1");
    world_.Frame(kFrame);
    Level& level = *world_.FindFirst<Level>();
    if (introOver) level.ActivateUI();
    return level;
  }

  // Turns the view onto `point`, as the finger would have.
  void Face(Level& level, glm::vec3 point) {
    platform::Transform& holder = level.camHolder->GetTransform();
    const glm::vec3 toward = glm::normalize(point - holder.Position());
    const float yaw = glm::degrees(std::atan2(toward.x, toward.z));
    const float pitch = -glm::degrees(std::asin(toward.y));
    holder.SetLocalRotation(platform::QuatFromEuler({0.0f, yaw, 0.0f}));
    level.cam->GetTransform().SetLocalRotation(platform::QuatFromEuler({pitch, 0.0f, 0.0f}));
    // Where a finger held still keeps the view.
    level.needCamXRotation = yaw;
    level.needCamYRotation = pitch;
  }

  // Fires at `point` as a full shot timer does: the probe leaves the game at 0.8.
  void Shoot(Level& level, glm::vec3 point) {
    Face(level, point);
    world_.GetTime().SetTimeScale(0.8f);
    level.DoShoot();
  }

  // Runs frames until the bullet in flight has arrived; the game and real seconds it took.
  struct Flight {
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
  };
  Flight UntilArrival(const Level& level) {
    const double game = world_.GetTime().GameTime();
    const double real = world_.GetTime().RealTime();
    for (int frame = 0; frame < 2000 && level.bullet; ++frame) Frames(1);
    EXPECT_FALSE(level.bullet) << "the bullet never arrived";
    return {world_.GetTime().GameTime() - game, world_.GetTime().RealTime() - real};
  }

  Enemy& TargetNamed(const std::string& name) {
    return *world_.Find("CharHolder_Parant/" + name)->GetComponent<Enemy>();
  }
  std::vector<platform::HapticKind> HapticsPlayed() {
    std::vector<platform::HapticKind> kinds;
    for (const auto& request : platform::Haptics::Of(world_).Requests()) kinds.push_back(request.kind);
    return kinds;
  }
  platform::Color IconColour(int slot) {
    return world_.Find("HUD/Game/Ammo/Row/B" + std::to_string(slot))->GetComponent<platform::Image>()->GetColor();
  }
};

}  // namespace leveltest
