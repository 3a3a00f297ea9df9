/*
 * Turns the zoom into one fraction, shown_, that drives both the canvas group's alpha and the
 * cross-hairs' scale.
 */
#include "ui/ScopeView.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/ui/CanvasGroup.h"

void ScopeView::OnCreated() {
  group_ = GetComponent<platform::CanvasGroup>();
  if (!group_) {
    platform::ModuleLog(GetWorld().GetLog(), "ui")
        .Error("{}: the ScopeView has no CanvasGroup to fade with; the scope stays as the scene shows it",
               GetTransform().Path());
  }
  Show(0.0f);
}

void ScopeView::Show(float zoomed) {
  // With fullAt at 0.35, a zoom of 0.175 gives 0.5: half alpha, and a scale of 1.6 when
  // crossHairScale is 2.2.
  shown_ = std::clamp(zoomed / fullAt, 0.0f, 1.0f);
  if (group_) group_->SetAlpha(shown_);
  if (crossHairs) crossHairs->GetTransform().SetLocalScale(glm::vec3(glm::mix(1.0f, crossHairScale, shown_)));
}
