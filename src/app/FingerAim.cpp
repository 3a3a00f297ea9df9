#include "app/FingerAim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "shared/LevelProgress.h"
#include "shared/SceneConventions.h"

namespace app {
namespace {

// A finger's stroke: at most this many pixels a frame, and this many in all
// before the finger stops to see what the stroke did.
constexpr float kPixelsPerFrame = 40.0f;
constexpr float kLongestStroke = 360.0f;
// Keeps the finger this far inside the screen's edges.
constexpr float kEdgeMargin = 60.0f;
// The view has settled when it turns less than this in a frame, a few frames running.
constexpr float kSettledDegrees = 0.02f;
constexpr int kSettledFramesNeeded = 3;
constexpr int kLongestSettle = 90;
// A first guess at the drag, pixels per degree of yaw and of pitch; an upward
// drag lowers the pitch. Each stroke refines it.
constexpr glm::vec2 kFirstGuess{10.0f, -10.0f};
// Strokes too small, or turns too slight, to learn from.
constexpr float kLearnablePixels = 20.0f;
constexpr float kLearnableDegrees = 0.2f;
constexpr float kFewestPixelsPerDegree = 1.0f;
constexpr float kMostPixelsPerDegree = 400.0f;
// Close enough not to stroke again: the zoom volume's edge is further.
constexpr float kOnTargetDegrees = 0.05f;
// Holding on a walking target, the finger drags after it once it has moved this far.
constexpr float kFollowDegrees = 0.01f;
// The scope fires at zoom 2: short of that, a finger on the zoom volume but off the target lifts.
constexpr float kCancelAtZoom = 1.7f;

float Yaw(glm::vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }
// Pitch grows as the view tilts down.
float Pitch(glm::vec3 direction) { return -glm::degrees(std::asin(std::clamp(direction.y, -1.0f, 1.0f))); }

glm::vec3 Middle(const std::vector<glm::vec3>& points) {
  glm::vec3 sum{0.0f};
  for (const glm::vec3& point : points) sum += point;
  return sum / static_cast<float>(points.size());
}

// The character an object belongs to, if any: its zoom volume is the one around it.
const platform::GameObject* CharacterOf(const platform::GameObject& object) {
  if (const auto* target = object.GetComponentInParent<Enemy>()) return &target->GetGameObject();
  if (const auto* civilian = object.GetComponentInParent<Citizen>()) return &civilian->GetGameObject();
  return nullptr;
}

}  // namespace

FingerAim::FingerAim(platform::World& world, Level& level, platform::GameObject& target, double startTime,
                     double patience)
    : world_(world), level_(level), target_(target), giveUpAt_(startTime + patience), pixelsPerDegree_(kFirstGuess) {}

glm::vec3 FingerAim::AimPoint(const platform::GameObject& target) {
  std::vector<glm::vec3> zones;
  std::vector<glm::vec3> solids;
  std::vector<glm::vec3> zoomVolumes;
  for (const platform::Collider* collider : target.GetComponentsInChildren<platform::Collider>()) {
    if (!collider->Enabled()) continue;
    const platform::GameObject& object = collider->GetGameObject();
    const glm::vec3 centre = object.GetTransform().TransformPoint(collider->center);
    if (object.CompareTag(tag::kTarget) || object.CompareTag(tag::kCivilian)) {
      zones.push_back(centre);
    } else if (object.CompareTag(tag::kZoom)) {
      zoomVolumes.push_back(centre);
    } else if (!collider->isTrigger) {
      solids.push_back(centre);
    }
  }
  for (const auto* points : {&zones, &solids, &zoomVolumes}) {
    if (!points->empty()) return Middle(*points);
  }
  return target.GetTransform().Position();
}

glm::vec2 FingerAim::Error() const {
  const platform::Transform& view = level_->cam->GetTransform();
  const glm::vec3 facing = view.Forward();
  const glm::vec3 wanted = glm::normalize(AimPoint(*target_) - view.Position());
  // The short way round: a target a little to the left is not most of a turn to the right.
  return {std::remainder(Yaw(wanted) - Yaw(facing), 360.0f), Pitch(wanted) - Pitch(facing)};
}

bool FingerAim::IsPartOfTarget(const platform::GameObject& object) const {
  const platform::GameObject& target = *target_;
  if (&object == &target || object.GetTransform().IsChildOf(target.GetTransform())) return true;
  const platform::GameObject* character = CharacterOf(target);
  return character != nullptr && CharacterOf(object) == character;
}

const platform::GameObject* FingerAim::CentreRayMeets() const {
  const platform::Transform& view = level_->cam->GetTransform();
  const auto probe = platform::PhysicsWorld::Of(world_).RayCast(view.Position(), view.Forward(), Level::kRayLength);
  return probe ? probe->GetGameObject() : nullptr;
}

bool FingerAim::RestsOnTarget(const platform::GameObject* centreMeets) const {
  return centreMeets != nullptr && IsPartOfTarget(*centreMeets);
}

bool FingerAim::ShotWouldStrikeTarget(const platform::GameObject* centreMeets) const {
  if (!HasSolidPart()) return true;
  if (centreMeets == nullptr) return false;
  if (!centreMeets->CompareTag(tag::kZoom)) return IsPartOfTarget(*centreMeets);
  // Bullets fly through zoom volumes: look as the shot does, past the one in the way.
  const platform::Transform& view = level_->cam->GetTransform();
  const auto shot = platform::PhysicsWorld::Of(world_).RayCast(view.Position(), view.Forward(), Level::kRayLength,
                                                              Level::kShotLayers);
  return shot && IsPartOfTarget(*shot->GetGameObject());
}

bool FingerAim::HasSolidPart() const {
  const platform::GameObject* character = CharacterOf(*target_);
  const platform::GameObject& whole = character != nullptr ? *character : *target_;
  for (const platform::Collider* collider : whole.GetComponentsInChildren<platform::Collider>()) {
    if (collider->Enabled() && !collider->GetGameObject().CompareTag(tag::kZoom)) return true;
  }
  return false;
}

bool FingerAim::ShotWentOff() const {
  const LevelProgress progress = level_->Progress();
  return progress.bulletInFlight || progress.bulletsSpent != bulletsAtStart_ ||
         progress.targetsKilled != killsAtStart_ || (wasPlaying_ && !progress.playing);
}

FingerAim::Outcome FingerAim::Step(platform::Input& input, double realTime) {
  if (stage_ == Stage::Lifting) return ending_;
  if (!level_ || !level_->cam || !target_) {
    Lift(input, Outcome::Lost);
    return Outcome::Aiming;
  }
  if (realTime >= giveUpAt_) {
    Lift(input, Outcome::TimedOut);
    return Outcome::Aiming;
  }
  wasPlaying_ = wasPlaying_ || level_->Progress().playing;
  if (stage_ != Stage::Pressing && ShotWentOff()) {
    Lift(input, Outcome::Fired);
    return Outcome::Aiming;
  }

  switch (stage_) {
    case Stage::Pressing:
      finger_ = input.ScreenSize() * 0.5f;
      input.Press(finger_);
      bulletsAtStart_ = level_->Progress().bulletsSpent;
      killsAtStart_ = level_->Progress().targetsKilled;
      StartSettling();
      break;
    case Stage::Stroking: {
      // A stroke runs to its end even across the target: the view lags behind
      // the finger, and stopping early would leave it short or past.
      const float length = glm::length(strokeLeft_);
      const glm::vec2 step = length <= kPixelsPerFrame ? strokeLeft_ : strokeLeft_ * (kPixelsPerFrame / length);
      finger_ += step;
      strokeLeft_ -= step;
      input.Move(finger_);
      if (glm::length(strokeLeft_) < 0.5f) StartSettling();
      break;
    }
    case Stage::Settling: {
      const glm::vec2 error = Error();
      const glm::vec2 turned = glm::abs(error - lastError_);
      lastError_ = error;
      settledFrames_ = std::max(turned.x, turned.y) < kSettledDegrees ? settledFrames_ + 1 : 0;
      const platform::GameObject* centreMeets = CentreRayMeets();
      const bool rests = RestsOnTarget(centreMeets);
      if (rests && ShotWouldStrikeTarget(centreMeets)) {
        stage_ = Stage::Holding;
      } else if (rests && level_->Progress().zoom >= kCancelAtZoom) {
        CancelShot(input);
      } else if (settledFrames_ >= kSettledFramesNeeded || ++settlingFrames_ >= kLongestSettle) {
        LearnFromStroke();
        PlanStroke(input);
      }
      break;
    }
    case Stage::Holding: {
      const platform::GameObject* centreMeets = CentreRayMeets();
      const bool rests = RestsOnTarget(centreMeets);
      if (rests && ShotWouldStrikeTarget(centreMeets)) {
        Follow(input);
        break;
      }
      // Someone stepped into the line of fire as the timer ran out: no waiting a frame to see.
      if (rests && level_->Progress().zoom >= kCancelAtZoom) {
        CancelShot(input);
        break;
      }
      // A walking target may leave the centre: follow it with a new stroke.
      StartSettling();
      strokePixels_ = glm::vec2(0.0f);
      break;
    }
    case Stage::Lifting:
      break;
  }
  return Outcome::Aiming;
}

void FingerAim::StartSettling() {
  stage_ = Stage::Settling;
  settledFrames_ = settlingFrames_ = 0;
  lastError_ = Error();
}

void FingerAim::LearnFromStroke() {
  // The scope turns finer as it zooms in: a stroke made zoomed teaches nothing about the next.
  if (zoomedDuringStroke_) strokePixels_ = glm::vec2(0.0f);
  const glm::vec2 turned = errorBeforeStroke_ - Error();
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(strokePixels_[axis]) < kLearnablePixels || std::abs(turned[axis]) < kLearnableDegrees) continue;
    const float learned = strokePixels_[axis] / turned[axis];
    // A turn the wrong way is the view settling from before, not the drag.
    if (learned * kFirstGuess[axis] <= 0.0f) continue;
    pixelsPerDegree_[axis] =
        std::copysign(std::clamp(std::abs(learned), kFewestPixelsPerDegree, kMostPixelsPerDegree), kFirstGuess[axis]);
  }
  strokePixels_ = glm::vec2(0.0f);
}

void FingerAim::PlanStroke(platform::Input& input) {
  const glm::vec2 error = Error();
  errorBeforeStroke_ = error;
  // Until the intro ends the view does not follow the finger; lifting it ends the intro.
  if (!level_->Progress().playing) {
    input.Lift(finger_);
    stage_ = Stage::Pressing;
    return;
  }
  // Zoomed in, the same turn takes a longer drag.
  glm::vec2 stroke = error * pixelsPerDegree_ * Level::ZoomFineness();
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(error[axis]) < kOnTargetDegrees) stroke[axis] = 0.0f;
  }
  const glm::vec2 wanted = glm::clamp(stroke, glm::vec2(-kLongestStroke), glm::vec2(kLongestStroke));
  // The screen's edge cuts a stroke short; the next stroke goes on from there.
  const glm::vec2 margin(kEdgeMargin);
  stroke = glm::clamp(finger_ + wanted, margin, input.ScreenSize() - margin) - finger_;
  // No room left at all: lift and put the finger down again in the middle.
  if (glm::length(stroke) < kLearnablePixels && glm::length(wanted) >= kLearnablePixels) {
    input.Lift(finger_);
    stage_ = Stage::Pressing;
    return;
  }
  strokePixels_ = stroke;
  strokeLeft_ = stroke;
  zoomedDuringStroke_ = level_->Progress().zoom > 0.0f;
  stage_ = Stage::Stroking;
}

void FingerAim::Follow(platform::Input& input) {
  // Where the view is still turning to, from the controller's own targets, so
  // that each frame drags only what the walk added and the view does not overshoot.
  const Level& level = *level_;
  const glm::vec2 pending{
      std::remainder(level.needCamXRotation - level.camHolder->GetTransform().LocalEulerAngles().y, 360.0f),
      std::remainder(level.needCamYRotation - level.cam->GetTransform().LocalEulerAngles().x, 360.0f)};
  const glm::vec2 still = Error() - pending;
  if (std::max(std::abs(still.x), std::abs(still.y)) < kFollowDegrees) return;
  const float turnPerPixel = level.aimSpeed / Level::ZoomFineness();
  // An upward drag lowers the pitch.
  glm::vec2 drag{still.x / turnPerPixel, -still.y / turnPerPixel};
  if (glm::length(drag) > kPixelsPerFrame) drag *= kPixelsPerFrame / glm::length(drag);
  finger_ = glm::clamp(finger_ + drag, glm::vec2(kEdgeMargin), input.ScreenSize() - glm::vec2(kEdgeMargin));
  input.Move(finger_);
}

void FingerAim::CancelShot(platform::Input& input) {
  // The scope is about to fire past the target: lifting resets the timer, and the finger aims again.
  input.Lift(finger_);
  stage_ = Stage::Pressing;
}

void FingerAim::Lift(platform::Input& input, Outcome outcome) {
  if (input.PointerHeld()) input.Lift(finger_);
  ending_ = outcome;
  stage_ = Stage::Lifting;
}

}  // namespace app
