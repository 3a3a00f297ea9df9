/*
 * Passes on only changes of the away flag, so holds and releases pair up.
 */
#include "app/AwayHold.h"

#include "platform/core/Time.h"

namespace app {

void AwayHold::Follow(platform::Time& time, bool away) noexcept {
  if (away == held_) return;
  if (away) {
    time.HoldGameClock();
  } else {
    time.ReleaseGameClock();
  }
  held_ = away;
}

}  // namespace app
