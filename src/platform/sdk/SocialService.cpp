/*
 * Resolves the service through the world's system lookup, naming LocalSocialService as the
 * fallback at the Tweens stage.
 */
#include "platform/sdk/SocialService.h"

#include "platform/core/World.h"
#include "platform/sdk/LocalSocialService.h"

namespace platform {

SocialService& SocialService::Of(World& world) {
  return world.SystemOf<SocialService, LocalSocialService>(FrameStage::Tweens);
}

}  // namespace platform
