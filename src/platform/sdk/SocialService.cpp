#include "platform/sdk/SocialService.h"

#include "platform/core/World.h"
#include "platform/sdk/LocalSocialService.h"

namespace platform {

SocialService& SocialService::Of(World& world) {
  if (auto* installed = world.GetSystem<SocialService>()) return *installed;
  return world.SystemOf<LocalSocialService>(FrameStage::Tweens);
}

}  // namespace platform
