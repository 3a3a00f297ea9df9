#include "app/LevelSceneCheck.h"

#include <string_view>
#include <type_traits>

#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "shared/SceneConventions.h"

namespace app {

namespace {

// The place must be there and, when a type is given, carry a component of that type.
template <class T = void>
void RequirePlace(std::vector<std::string>& problems, const platform::Transform& from, const ChildPath& path,
                  std::string_view kind = {}) {
  const platform::Transform* found = path.Walk(from);
  if (found == nullptr) {
    problems.push_back(path.Missing(from));
  } else if constexpr (!std::is_void_v<T>) {
    if (found->GetGameObject().GetComponent<T>() == nullptr) {
      problems.push_back("scenes/" + from.GetGameObject().GetScene().Name() + ".json: '" + found->Path() +
                         "' has no " + std::string(kind) + ", and it is " + std::string(path.What()));
    }
  }
}

}  // namespace

std::vector<std::string> LevelSceneCheck::Problems(const Level& level) {
  std::vector<std::string> problems;
  const platform::GameObject& controller = level.GetGameObject();
  const std::string file = "scenes/" + controller.GetScene().Name() + ".json";
  const platform::World& world = controller.GetWorld();

  if (level.cam) {
    RequirePlace<platform::MeshRenderer>(problems, level.cam->GetTransform(), child::kFadePlane, "MeshRenderer");
  }
  for (const auto& icon : level.humansIcons) {
    if (icon) RequirePlace(problems, icon->GetTransform(), child::kKillMark);
  }
  if (level.PlayButton) {
    RequirePlace<platform::Image>(problems, level.PlayButton->GetTransform(), child::kShopButtonIcon, "Image");
  }
  if (world.Find(object_name::kCharacters) == nullptr) {
    problems.push_back(file + ": no object is named '" + std::string(object_name::kCharacters) +
                       "': the win carries the level's characters onto its backdrop from there");
  }
  for (const platform::Collider* collider : world.FindAll<platform::Collider>()) {
    const platform::GameObject& object = collider->GetGameObject();
    const std::string where = file + ": '" + object.GetTransform().Path() + "'";
    if ((object.CompareTag(tag::kMoney) || object.CompareTag(tag::kBarrel)) && Level::PropOf(*collider) == nullptr) {
      problems.push_back(where + " is tagged \"" + object.Tag() +
                         "\" but is not two levels below a prop root holding its broken form (child 0) and its intact "
                         "form (child 1)");
    }
    if ((object.CompareTag(tag::kTarget) || object.CompareTag(tag::kCivilian)) && object.Layer() != layer::kHitZone) {
      problems.push_back(where + " is a hit zone on layer " + std::to_string(object.Layer()) +
                         "; hit zones sit on layer " + std::to_string(layer::kHitZone) +
                         ", which the scope looks through to the zoom volumes");
    }
    if (object.CompareTag(tag::kZoom) && object.Layer() != layer::kZoom) {
      problems.push_back(where + " is a zoom volume on layer " + std::to_string(object.Layer()) +
                         "; zoom volumes sit on layer " + std::to_string(layer::kZoom) + ", which shots fly through");
    }
  }
  return problems;
}

}  // namespace app
