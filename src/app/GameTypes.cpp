#include "app/GameTypes.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentTypes.h"

namespace app {

void GameTypes::RegisterAll(platform::ComponentTypes& types) {
  // The engine's and the game's component types join here as they are written.
  types.Register<platform::Animator>();
  types.Register<platform::Animation>();
}

platform::AssetPaths GameTypes::AssetFolders(const std::filesystem::path& extraAssets) {
  std::vector<std::filesystem::path> folders;
  if (!extraAssets.empty()) folders.push_back(extraAssets);
  folders.emplace_back(SNIPER_ASSET_DIR);
  return platform::AssetPaths(std::move(folders));
}

}  // namespace app
