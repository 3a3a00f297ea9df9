#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class CanvasGroup;
class GameObject;
}  // namespace platform

// One bullet of the HUD's ammunition row. Loaded, it shows whole and bright;
// fired, its round is gone and what is left, the empty case, dims, so a glance
// tells the bullets left from those spent.
class BulletIcon final : public platform::Component {
 public:
  // The part a fired bullet no longer shows: the round at the case's mouth.
  platform::Handle<platform::GameObject> round;
  // The spent case's alpha, times its colour's; default 0.35.
  float spentAlpha = 0.35f;

  void Spend();
  [[nodiscard]] bool Spent() const noexcept { return spent_; }

  static void Describe(platform::TypeBuilder<BulletIcon>& type) {
    type.Name("BulletIcon")
        .Field("round", &BulletIcon::round)
        .Field("spentAlpha", &BulletIcon::spentAlpha).Range(0, 1)
        .Operation("Spend", &BulletIcon::Spend);
  }

 protected:
  void OnCreated() override;

 private:
  // Dims the case whatever colour the level gives it when the bullet is fired.
  platform::Handle<platform::CanvasGroup> group_;
  bool spent_ = false;
};
