#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class World;
}

namespace app {

// What a level scene must hold beyond what its file format asks: one level
// controller, as many targets as it counts to win and the bullets to kill
// them, zoom volumes the view can be turned onto, the places the controller
// finds by child index and by name, and the tags and layers its shots go by. A
// scene that loads cleanly but breaks these plays wrong in ways no loader can
// see, so the asset check loads the scene and asks.
class LevelSceneCheck {
 public:
  // One line per problem of the loaded scene `scene`, whose file reads `file`,
  // each naming the scene file, the JSON pointer of what is wrong and what was
  // expected. A scene named as a level ("level7") must hold a level
  // controller; any other is checked only for the controllers it holds.
  [[nodiscard]] static std::vector<std::string> Problems(const platform::World& world, std::string_view scene,
                                                         const nlohmann::json& file);
};

}  // namespace app
