#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class CanvasGroup;
class GameObject;
}  // namespace platform

// The scope over the view while it zooms: its ring and the dark round it, on
// this object's canvas group, come in with the zoom, and the cross-hairs grow
// to fill it. The level tells it how far the view has zoomed each frame.
class ScopeView final : public platform::Component {
 public:
  // The holder of every weapon's cross-hair; it grows about its own centre.
  platform::Handle<platform::GameObject> crossHairs;
  // The cross-hairs' size in the full scope, times their size unzoomed; default 2.2.
  float crossHairScale = 2.2f;
  // The share of the zoom, 0 to 1, at which the scope is wholly in; default 0.35. It comes in over the first part of
  // the zoom, so the scope is up well before the shot timer starts.
  float fullAt = 0.35f;

  // `zoomed`: 0 at the normal field of view, 1 at the zoomed one.
  void Show(float zoomed);
  // 0 when the scope is off the view, 1 when it is wholly on.
  [[nodiscard]] float Shown() const noexcept { return shown_; }

  static void Describe(platform::TypeBuilder<ScopeView>& type) {
    type.Name("ScopeView")
        .Field("crossHairs", &ScopeView::crossHairs)
        .Field("crossHairScale", &ScopeView::crossHairScale).Above(0)
        .Field("fullAt", &ScopeView::fullAt).Above(0).AtMost(1);
  }

 protected:
  void OnCreated() override;

 private:
  platform::Handle<platform::CanvasGroup> group_;
  float shown_ = 0.0f;
};
