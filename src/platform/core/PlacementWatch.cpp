/*
 * Compares a transform's change counts with those stored by the previous call; the first call
 * always reports a change.
 */
#include "platform/core/PlacementWatch.h"

#include "platform/core/Transform.h"

namespace platform {

bool PlacementWatch::Changed(const Transform& transform) {
  std::uint64_t ancestors = 0;
  for (const Transform* at = transform.GetParent(); at != nullptr; at = at->GetParent()) ancestors += at->ChangeCount();
  const bool changed = !seen_ || own_ != transform.ChangeCount() || ancestors_ != ancestors;
  // Stored on every call, so one change is reported once.
  seen_ = true;
  own_ = transform.ChangeCount();
  ancestors_ = ancestors;
  return changed;
}

}  // namespace platform
