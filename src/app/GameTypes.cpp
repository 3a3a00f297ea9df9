#include "app/GameTypes.h"

#include "platform/core/ComponentTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace app {

void GameTypes::RegisterAll(platform::ComponentTypes& types) {
  // The engine's and the game's component types join here as they are written.
  types.Register<platform::Camera>();
  types.Register<platform::MeshRenderer>();
  types.Register<platform::SpriteRenderer>();
  types.Register<platform::ParticleSystem>();
  types.Register<platform::TrailRenderer>();
}

platform::AssetPaths GameTypes::AssetFolders(const std::filesystem::path& extraAssets) {
  std::vector<std::filesystem::path> folders;
  if (!extraAssets.empty()) folders.push_back(extraAssets);
  folders.emplace_back(SNIPER_ASSET_DIR);
  return platform::AssetPaths(std::move(folders));
}

}  // namespace app
