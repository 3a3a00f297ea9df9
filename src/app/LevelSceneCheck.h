#pragma once

#include <string>
#include <vector>

class Level;

namespace app {

// What a level scene must hold beyond what its file format asks: the places
// the level controller finds by child index and by name, and the tags and
// layers its shots go by. A scene that loads cleanly but breaks these plays
// wrong in ways no loader can see, so the asset check runs the level's scene
// and asks.
class LevelSceneCheck {
 public:
  // One line per problem of the loaded level scene, each naming the scene file
  // and the object.
  [[nodiscard]] static std::vector<std::string> Problems(const Level& level);
};

}  // namespace app
