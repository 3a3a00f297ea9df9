#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

// The line of the lose screen that says why the level was lost, on the label
// it writes to.
class LoseReason final : public platform::Component {
 public:
  enum class Cause { CivilianHit, OutOfBullets };

  // What the label says for each cause.
  std::string civilianHit = "A civilian was hit";
  std::string outOfBullets = "Out of bullets";

  void Show(Cause cause);

  static void Describe(platform::TypeBuilder<LoseReason>& type) {
    type.Name("LoseReason").Field("civilianHit", &LoseReason::civilianHit).Field("outOfBullets", &LoseReason::outOfBullets);
  }
};
