#include "app/GameTypes.h"

#include "platform/core/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace app {

void GameTypes::RegisterAll(platform::ComponentTypes& types) {
  // The engine's and the game's component types join here as they are written.
  types.Register<platform::SphereCollider>();
  types.Register<platform::BoxCollider>();
  types.Register<platform::CapsuleCollider>();
  types.Register<platform::Rigidbody>();
}

platform::AssetPaths GameTypes::AssetFolders(const std::filesystem::path& extraAssets) {
  std::vector<std::filesystem::path> folders;
  if (!extraAssets.empty()) folders.push_back(extraAssets);
  folders.emplace_back(SNIPER_ASSET_DIR);
  return platform::AssetPaths(std::move(folders));
}

}  // namespace app
