#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "level/LevelTestScene.h"
#include "shared/SceneConventions.h"

namespace checktest {

// Where the small level's targets stand: in front of the view, well within its reach.
inline const nlohmann::json kTargetSpots = {{-3, 1, 5}, {3, 1, 8}, {0, 1, 11}, {-6, 1, 13}, {6, 1, 15}};

// Every reference in `node` whose path starts with `from` starts with `to` instead.
inline void RenameReferences(nlohmann::json& node, const std::string& from, const std::string& to) {
  if (node.is_object()) {
    if (auto ref = node.find("ref");
        ref != node.end() && ref->is_string() && ref->get<std::string>().starts_with(from)) {
      *ref = to + ref->get<std::string>().substr(from.size());
    }
    for (auto& [key, value] : node.items()) RenameReferences(value, from, to);
  } else if (node.is_array()) {
    for (nlohmann::json& value : node) RenameReferences(value, from, to);
  }
}

// The small level of the level tests laid out as a shipped level is: the
// camera holder inside a rig the win can move, hit-splat templates with the
// part they leave lying, and `targets` targets standing in the characters'
// holder (or, without it, at the scene's root). `controller` adds or
// overrides the controller's fields.
inline nlohmann::json LevelCheckScene(const nlohmann::json& controller, int targets, bool characters = true) {
  using nlohmann::json;
  json scene = json::parse(leveltest::LevelScene(controller));
  json& objects = scene["objects"];
  for (json& object : objects) {
    if (object["name"] == "CamHolder") object = {{"name", "Rig"}, {"children", {object}}};
    if (object["name"].get<std::string>().starts_with("Blood")) {
      object["children"] = {{{"name", "Spray"}}, {{"name", "Drop"}}, {{"name", "Stain"}}};
    }
  }
  RenameReferences(scene, "CamHolder", "Rig/CamHolder");
  const std::string holder(object_name::kCharacters);
  json standing = json::array();
  for (int target = 0; target < targets; ++target) {
    const std::string name = "Target " + std::to_string(target);
    standing.push_back(leveltest::TargetInstance(name, characters ? holder + "/" + name : name, kTargetSpots[target]));
  }
  if (characters) {
    objects.push_back({{"name", holder}, {"children", standing}});
  } else {
    for (const json& target : standing) objects.push_back(target);
  }
  return scene;
}

}  // namespace checktest
