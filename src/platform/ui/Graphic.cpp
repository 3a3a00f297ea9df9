#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"

namespace platform {

float Graphic::EffectiveAlpha() const noexcept { return color_.a * CanvasGroup::AlphaAt(GetGameObject()); }

}  // namespace platform
