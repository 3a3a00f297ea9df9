/*
 * Tells when the run's one screenshot is due and writes it, keeping a RenderError's text rather
 * than letting it out.
 */
#include "app/Screenshot.h"

#include "platform/core/Time.h"
#include "platform/render/RenderError.h"

namespace app {

bool Screenshot::Due(const platform::Time& time) const noexcept {
  return !taken_ && time.RealTime() + 1e-9 >= at_;
}

void Screenshot::Take(const platform::PixelImage& frame) {
  // Set before the write, so that a failed one is not tried again next frame.
  taken_ = true;
  try {
    frame.WritePng(file_);
  } catch (const platform::RenderError& error) {
    failure_ = error.what();
  }
}

}  // namespace app
