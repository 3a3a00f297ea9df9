#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {
class GameObject;
}

namespace app {

// Where a loaded object of a scene is written in its scene file, as a JSON
// pointer, so that a fault found in the running scene can be told where to be
// mended. An object that a prefab instance made is placed at the override that
// would change it ("/objects/2/overrides/Zoom volume"), which is where a level's
// author writes the fix.
class ScenePlaces {
 public:
  explicit ScenePlaces(nlohmann::json file) : file_(std::move(file)) {}

  // The object's node, or its override inside the prefab instance that made it.
  [[nodiscard]] std::string Of(const platform::GameObject& object) const;
  // The object's component of `type`: where the scene writes it, or where an
  // override of it would be written.
  [[nodiscard]] std::string ComponentOf(const platform::GameObject& object, std::string_view type) const;
  // A field of that component.
  [[nodiscard]] std::string FieldOf(const platform::GameObject& object, std::string_view type,
                                    std::string_view field) const;

 private:
  struct Place {
    const nlohmann::json* node = nullptr;
    std::string pointer;
    std::string insidePrefab;  // the path below the prefab instance `node`, "" for the instance itself
  };
  [[nodiscard]] Place Find(const platform::GameObject& object) const;

  nlohmann::json file_;
};

}  // namespace app
