#include "platform/ui/Image.h"

#include <algorithm>

namespace platform {

float Image::FillAmount() const noexcept { return std::clamp(fillAmount_, 0.0f, 1.0f); }

void Image::SetFillAmount(float amount) noexcept { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace platform
