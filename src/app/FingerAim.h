#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Handle.h"

class Level;

namespace platform {
class GameObject;
class Input;
class World;
}  // namespace platform

namespace app {

// A finger that aims the level's view at one object, as a player would: it
// presses, drags towards the object in short strokes, lets the view settle
// after each and judges the next stroke by how far the last one turned it,
// until the view's centre ray rests on the object, or on the zoom volume
// around it with the object itself behind the centre (a shot through the
// volume's edge would miss). Then it holds still until the shot fires, and
// lifts; should the scope be about to fire past the object (through the edge
// of its zoom volume, or into someone who stepped in front), it lifts first
// and aims again.
//
// It sees the scene only as a player sees it: where the object is and where
// the view points. Besides that it watches the level for the moment a shot
// goes off (a bullet in flight, an ammunition icon spent, a kill counted or
// the level stopping play), so that it knows when to lift.
class FingerAim {
 public:
  enum class Outcome { Aiming, Fired, TimedOut, Lost };

  // A script's finger gives up, lifting, after this much real time.
  static constexpr double kGiveUpSeconds = 15.0;

  FingerAim(platform::World& world, Level& level, platform::GameObject& target, double startTime,
            double patience = kGiveUpSeconds);

  // One frame of the finger, reported through `input` at the frame's input
  // step. Aiming until the finger has lifted after the shot, the time-out, or
  // the loss of the level or the target.
  Outcome Step(platform::Input& input, double realTime);

  // What the finger aims at; null once it is gone.
  [[nodiscard]] platform::GameObject* Target() const noexcept { return target_.Get(); }

  // Where the finger aims on an object: the middle of its solid colliders
  // (a body's chest rather than its feet), else of its zoom volume, else its
  // own position.
  [[nodiscard]] static glm::vec3 AimPoint(const platform::GameObject& target);

 private:
  enum class Stage { Pressing, Stroking, Settling, Holding, Lifting };

  // Yaw and pitch in degrees still to turn the view to face the aim point.
  [[nodiscard]] glm::vec2 Error() const;
  // The object itself, or any part of the character it belongs to.
  [[nodiscard]] bool IsPartOfTarget(const platform::GameObject& object) const;
  // What the view's centre ray, the scope's probe, meets first; null for nothing.
  // Cast once a step: the questions below share it.
  [[nodiscard]] const platform::GameObject* CentreRayMeets() const;
  // The centre ray meets the target or its zoom volume.
  [[nodiscard]] bool RestsOnTarget(const platform::GameObject* centreMeets) const;
  // A shot fired now would go into the target, not past it through the edge
  // of its zoom volume. Always so for a target with nothing solid to hit.
  [[nodiscard]] bool ShotWouldStrikeTarget(const platform::GameObject* centreMeets) const;
  [[nodiscard]] bool HasSolidPart() const;
  void StartSettling();
  [[nodiscard]] bool ShotWentOff() const;
  void PlanStroke(platform::Input& input);
  void LearnFromStroke();
  // Keeps the view on a target that walks while the timer runs.
  void Follow(platform::Input& input);
  void CancelShot(platform::Input& input);
  void Lift(platform::Input& input, Outcome outcome);

  platform::World& world_;
  platform::Handle<Level> level_;
  platform::Handle<platform::GameObject> target_;
  double giveUpAt_;
  Stage stage_ = Stage::Pressing;
  Outcome ending_ = Outcome::Aiming;
  glm::vec2 finger_{0.0f};
  // The stroke under way: pixels still to move, and what it set out to do.
  glm::vec2 strokeLeft_{0.0f};
  glm::vec2 strokePixels_{0.0f};
  glm::vec2 errorBeforeStroke_{0.0f};
  bool zoomedDuringStroke_ = false;
  // Pixels per degree the view turned for the last strokes, per axis.
  glm::vec2 pixelsPerDegree_;
  glm::vec2 lastError_{0.0f};
  int settledFrames_ = 0;
  int settlingFrames_ = 0;
  // What the level looked like when the finger went down.
  int bulletsAtStart_ = 0;
  int killsAtStart_ = 0;
  // The level has let the player aim since the finger first went down.
  bool wasPlaying_ = false;
};

}  // namespace app
