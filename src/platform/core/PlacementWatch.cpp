#include "platform/core/PlacementWatch.h"

#include <cstddef>

#include "platform/core/Transform.h"

namespace platform {

bool PlacementWatch::Changed(const Transform& transform) {
  bool changed = false;
  std::size_t level = 0;
  for (const Transform* at = &transform; at != nullptr; at = at->GetParent(), ++level) {
    if (level == counts_.size()) {
      counts_.push_back(at->ChangeCount());
      changed = true;
    } else if (counts_[level] != at->ChangeCount()) {
      counts_[level] = at->ChangeCount();
      changed = true;
    }
  }
  if (level < counts_.size()) {
    counts_.resize(level);
    changed = true;
  }
  return changed;
}

}  // namespace platform
