#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/Level.h"
#include "platform/audio/Audio.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "shared/SceneConventions.h"
#include "ui/ScopeView.h"

namespace {

// The game slows while the scope rests on a target, and less so as it fires.
constexpr float kZoomingTimeScale = 0.3f;
constexpr float kFiringTimeScale = 0.8f;
// The shot fires when the zoom value reaches this; the timer fills over its last unit.
constexpr float kFireAtZoom = 2.0f;
// The field of view's way back after the finger lifts, in game seconds.
constexpr float kZoomResetSeconds = 0.5f;
// The shot timer's ring ticks this many times as it fills, each tick this much higher than the one before.
constexpr float kTimerTicks = 8.0f;
constexpr float kTickPitchStep = 0.06f;
// The scope's sounds keep their pace while the zoom slows the game.
constexpr platform::SoundPlay kScopeSound{.followsTime = false};

// How far the rifle in hand drops, in the camera's space, once the scope is wholly in: below the view's bottom edge.
constexpr glm::vec3 kWeaponDrop{0.0f, -0.45f, 0.0f};

float Fraction(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The ticks heard so far at a zoom value: the first as the ring starts to fill, the last just before the shot.
int TimerTicksAt(float zoomValue) {
  if (zoomValue < kFireAtZoom - 1.0f) return 0;
  return static_cast<int>(std::min((zoomValue - (kFireAtZoom - 1.0f)) * kTimerTicks, kTimerTicks - 1.0f)) + 1;
}

}  // namespace

void Level::OnLateFrame() {
  if (inGame) Aim();
  ShowScope();
}

void Level::ShowScope() {
  const float zoomed = lastTarget ? 0.0f : ZoomedShare();
  float inView = zoomed;
  if (ScopeView* scope = scope_.Get()) {
    scope->Show(zoomed);
    inView = scope->Shown();
  }
  if (weaponHolder) weaponHolder->GetTransform().SetLocalPosition(weaponRest_ + kWeaponDrop * inView);
}

float Level::ZoomedShare() const noexcept {
  const float range = static_cast<float>(normal - zoom);
  if (range == 0.0f) return 0.0f;
  return Fraction((static_cast<float>(normal) - cam->FieldOfView()) / range);
}

void Level::Aim() {
  platform::World& world = GetWorld();
  const platform::Input& input = world.GetInput();
  const glm::vec2 pointer = input.PointerPosition();
  if (input.PointerDown()) {
    touchLast = {pointer, 0.0f};
    return;
  }
  if (input.PointerUp()) {
    if (zoomValue > 0.0f) platform::Audio::Of(world).Play(sound::kZoomOut, kScopeSound);
    ResetZoom();
    // A bullet in flight keeps the time scale its shot gave it.
    if (!inShoot) world.GetTime().SetTimeScale(1.0f);
    return;
  }
  if (!input.PointerHeld() || inShoot) return;

  const glm::vec2 delta = pointer - glm::vec2(touchLast);
  touchLast = {pointer, 0.0f};
  const float turnPerPixel = aimSpeed / ZoomFineness();
  const float follow = Fraction(world.GetTime().DeltaTime() * camRotationSmooth * (zoomValue + 1.0f));

  needCamXRotation = std::clamp(needCamXRotation + delta.x * turnPerPixel, camRotationMin.x, camRotationMax.x);
  platform::Transform& holder = camHolder->GetTransform();
  const glm::quat yaw = platform::QuatFromEuler({startCamRotation.x, needCamXRotation, startCamRotation.z});
  holder.SetLocalRotation(glm::slerp(holder.LocalRotation(), yaw, follow));

  // The finger moving up tilts the view up, which is a smaller pitch.
  needCamYRotation = std::clamp(needCamYRotation - delta.y * turnPerPixel, camRotationMin.y, camRotationMax.y);
  platform::Transform& camera = cam->GetTransform();
  const glm::quat pitch = platform::QuatFromEuler({needCamYRotation, 0.0f, 0.0f});
  camera.SetLocalRotation(glm::slerp(camera.LocalRotation(), pitch, follow));

  CheckRay();
}

void Level::CheckRay() {
  platform::World& world = GetWorld();
  platform::Camera& camera = *cam;
  platform::TweenManager::Of(world).StopAll(camera);
  const float step = world.GetTime().DeltaTime();
  const platform::Transform& view = camera.GetTransform();
  const auto probe = platform::PhysicsWorld::Of(world).RayCast(view.Position(), view.Forward(), kRayLength);
  const platform::GameObject* struck = probe ? probe->GetGameObject() : nullptr;

  if (struck != nullptr && struck->CompareTag(tag::kZoom)) {
    const float toward = Fraction(step * smoothZoom * static_cast<float>(timeMultiplyer));
    camera.SetFieldOfView(glm::mix(camera.FieldOfView(), static_cast<float>(zoom), toward));
    const float zoomBefore = zoomValue;
    zoomValue += step * zoomSpeed * static_cast<float>(timeMultiplyer);
    ZoomSounds(zoomBefore);
    world.GetTime().SetTimeScale(kZoomingTimeScale);
    if (zoomTimerImage) zoomTimerImage->SetFillAmount(zoomValue - 1.0f);
    if (zoomValue >= kFireAtZoom) {
      world.GetTime().SetTimeScale(kFiringTimeScale);
      DoShoot();
    }
    return;
  }
  world.GetTime().SetTimeScale(1.0f);
  camera.SetFieldOfView(glm::mix(camera.FieldOfView(), static_cast<float>(normal), Fraction(step * smoothNormal)));
  if (zoomValue > 0.0f) platform::Audio::Of(world).Play(sound::kZoomOut, kScopeSound);
  zoomValue = 0.0f;
  if (zoomTimerImage) zoomTimerImage->SetFillAmount(0.0f);
}

void Level::ZoomSounds(float zoomBefore) {
  platform::Audio& audio = platform::Audio::Of(GetWorld());
  if (zoomBefore == 0.0f) audio.Play(sound::kZoomIn, kScopeSound);
  const int ticks = TimerTicksAt(zoomValue);
  if (ticks > TimerTicksAt(zoomBefore)) {
    audio.Play(sound::kShotTick, {.pitch = 1.0f + kTickPitchStep * static_cast<float>(ticks), .followsTime = false});
  }
}

void Level::ResetZoom() {
  platform::TweenManager::Of(GetWorld()).FieldOfView(*cam, static_cast<float>(normal), kZoomResetSeconds);
  zoomValue = 0.0f;
  if (zoomTimerImage) zoomTimerImage->SetFillAmount(0.0f);
}
