/*
 * Drives the first level's hint: points in the level, projected to the screen, give the arrow its
 * angle and place, and a ray along the camera's view picks the caption. OnFirstFrame reads the
 * level number and, on level 1, checks the arrow's parts, so PlaceArrow can use them without
 * testing each again. Each frame then copies the HUD's alpha, places the arrow, updates the
 * caption and advances the pulse. On any other level the object is destroyed instead.
 */
#include "ui/Help.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/LevelShared.h"
#include "shared/SceneConventions.h"
#include "shared/StoreKeys.h"

void Help::OnFirstFrame() {
  if (cam) camCam = cam->GetComponent<platform::Camera>();
  levelN = GetWorld().Store().GetInt(store_key::kLevelNumber, 1);
  // Other levels leave before the checks, so a HUD without the arrow's parts logs no errors there.
  if (levelN != 1) return;
  std::vector<std::string> missing;
  if (!camCam) missing.emplace_back("cam (an object with a Camera)");
  if (!helpTarget) missing.emplace_back("helpTarget");
  if (!arrowHolderParent) missing.emplace_back("arrowHolderParent");
  if (!arrowHolder) missing.emplace_back("arrowHolder");
  if (!arrowParent || !arrowParent->GetComponent<platform::RectTransform>()) {
    missing.emplace_back("arrowParent (an object with a RectTransform)");
  }
  if (!arrow) missing.emplace_back("arrow");
  for (const std::string& field : missing) {
    platform::ModuleLog(GetWorld().GetLog(), "tutorial")
        .Error("{}: the Help has no {}; the first level's arrow is not shown", GetTransform().Path(), field);
  }
  placesArrow_ = missing.empty();
  // An arrow that can't be placed would sit where it was authored, pointing at nothing.
  if (!placesArrow_ && arrowParent) arrowParent->SetActive(false);
}

void Help::OnFrame() {
  if (canvas1 && canvas2) canvas1->SetAlpha(canvas2->Alpha());
  if (levelN == 1) {
    FirstLevelHelp();
    // Comes after FirstLevelHelp so that the lose screen has the last word on the arrow. Nothing
    // here activates it again.
    if (looseUI && looseUI->ActiveInHierarchy() && arrowParent) arrowParent->SetActive(false);
  } else {
    GetWorld().Destroy(GetGameObject());
  }
  Pulse();
}

void Help::FirstLevelHelp() {
  // The target is the one part of the arrow a level might take away while it plays.
  if (placesArrow_ && helpTarget) PlaceArrow(*camCam);
  if (LevelShared::fire) {
    GetGameObject().SetActive(false);
    return;
  }
  ShowWhatTheViewRestsOn();
}

void Help::PlaceArrow(const platform::Camera& view) {
  const glm::vec3 target = view.WorldToScreenPoint(helpTarget->GetTransform().Position());
  // The difference runs from the target to the marker, so the turn aims the arrow's +x away from
  // the target and its -x, the side it points with, towards it. A marker 100 units further along
  // both x and y gives atan2(100, 100), a turn of 45 degrees.
  const glm::vec2 fromTarget = glm::vec2(view.WorldToScreenPoint(arrowHolderParent->GetTransform().Position())) -
                               glm::vec2(target);
  const glm::quat turn =
      glm::angleAxis(std::atan2(fromTarget.y, fromTarget.x), glm::vec3(0.0f, 0.0f, 1.0f));
  arrowHolderParent->GetTransform().SetRotation(turn);
  arrowParent->GetComponent<platform::RectTransform>()->SetScreenPosition(
      glm::vec2(view.WorldToScreenPoint(arrowHolder->GetTransform().Position())));
  arrow->GetTransform().SetLocalPosition({ArrowOffset(view.FieldOfView()), 0.0f, 0.0f});
  arrowParent->GetTransform().SetRotation(turn);
}

void Help::ShowWhatTheViewRestsOn() {
  if (!cam || !text) return;
  const platform::Transform& view = cam->GetTransform();
  const auto probe = platform::PhysicsWorld::Of(GetWorld()).RayCast(view.Position(), view.Forward(), kProbeLength);
  const platform::GameObject* struck = probe ? probe->GetGameObject() : nullptr;
  // Looking at nothing (the sky) leaves the caption as it was.
  if (struck == nullptr) return;
  // Hitting anything without the zoom tag brings back "Take aim", so the caption can change both
  // ways as the view moves.
  text->text = struck->CompareTag(tag::kZoom) ? kZoomIn : kTakeAim;
}

void Help::Pulse() {
  if (text) text->SetColor({1.0f, 1.0f, 1.0f, CaptionAlpha(x)});
  x += GetWorld().GetTime().DeltaTime() * kPulseSpeed;
  // At kPulseSpeed 3 the phase gets here after about 33 seconds of game time.
  if (x >= kPhaseWrap) x = 0.0f;
}

float Help::CaptionAlpha(float phase) noexcept {
  // Taking the absolute value makes both halves of the sine brighten the caption, so one pulse
  // spans pi, about 1.05 seconds at kPulseSpeed 3. The floor keeps whole steps of 255: a sine of
  // 0.5 gives 77.5, floored to 77, and so 177/255, about 0.69.
  const float alpha8 = std::floor(std::abs(std::sin(phase) * 155.0f)) + 100.0f;
  return alpha8 / 255.0f;
}

// Equals 2000 / fieldOfView - 50, so 60 degrees gives about -16.7 and 10 degrees gives 150. The
// field of view must not be 0.
float Help::ArrowOffset(float fieldOfView) noexcept { return 100.0f / fieldOfView * 20.0f - 50.0f; }
