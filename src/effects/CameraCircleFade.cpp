#include "effects/CameraCircleFade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shared/SceneConventions.h"

namespace {
constexpr const char* kDilation = "dilation";
// Dilation per game second: from -1 to 1 in one second.
constexpr float kWipeRate = 2.0f;
}  // namespace

void CameraCircleFade::OnCreated() {
  if (const platform::Transform* plane = child::kFadePlane.Walk(GetTransform())) {
    planeRend_ = plane->GetGameObject().GetComponent<platform::MeshRenderer>();
  }
}

void CameraCircleFade::OnFirstFrame() { SetDilation(-1.0f); }

void CameraCircleFade::OnFrame() {
  const float step = kWipeRate * GetWorld().GetTime().DeltaTime();
  // A close asked for while the view still opens (leaving a level the moment it appears) turns the wipe round where
  // it stands; run together, the two would hold it half open.
  if (doFadeOut && doFadeIn) doFadeIn = false;
  if (doFadeOut) {
    if (trigger) {
      ShowPlane(true);
      radius = -1.0f;
      trigger = false;
    }
    radius += step;
    if (radius < 1.0f) {
      SetDilation(radius);
    } else {
      doFadeOut = false;
      trigger = true;
    }
  }
  if (doFadeIn) {
    if (trigger) {
      ShowPlane(true);
      radius = 1.0f;
      trigger = false;
    }
    radius -= step;
    if (radius > -1.0f) {
      SetDilation(radius);
    } else {
      ShowPlane(false);
      doFadeIn = false;
      trigger = true;
    }
  }
}

float CameraCircleFade::Dilation() { return mat.Resolve(GetWorld())->GetFloat(kDilation); }

void CameraCircleFade::SetDilation(float dilation) { mat.Resolve(GetWorld())->SetFloat(kDilation, dilation); }

void CameraCircleFade::ShowPlane(bool shown) const {
  if (planeRend_) planeRend_->SetEnabled(shown);
}
