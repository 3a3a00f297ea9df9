#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace platform {
class GameObject;
}

// The first level's hint over the HUD: an arrow on the screen that points
// from a marker in the level at its target, and a pulsing caption that says
// "Take aim" until the view rests on a zoom volume, then "Zoom in to shoot".
// It fades with the HUD, goes when the final shot is fired, and its arrow goes
// when the level is lost. On any other level it removes itself in its first
// frame, so every level's HUD can carry it.
class Help final : public platform::Component {
 public:
  static constexpr const char* kTakeAim = "Take aim";
  static constexpr const char* kZoomIn = "Zoom in to shoot";

  // The level camera's object: the caption's probe looks along its view.
  platform::Handle<platform::GameObject> cam;
  // A marker in the level, turned to the arrow's angle; its place on the
  // screen is the arrow's far end for the angle.
  platform::Handle<platform::GameObject> arrowHolderParent;
  // A point in the level whose place on the screen is where the arrow sits.
  platform::Handle<platform::GameObject> arrowHolder;
  // The arrow's holder on the screen, placed and turned each frame.
  platform::Handle<platform::GameObject> arrowParent;
  // The arrow's image, pointing along its holder's -x; it sits further out along x the more the scope zooms.
  platform::Handle<platform::GameObject> arrow;
  // The hint's own group, whose alpha follows `canvas2`'s (the HUD's).
  platform::Handle<platform::CanvasGroup> canvas1;
  platform::Handle<platform::CanvasGroup> canvas2;
  // The point the arrow points at: the level's target.
  platform::Handle<platform::GameObject> helpTarget;
  // The level's lose screen: while it shows, the arrow is hidden.
  platform::Handle<platform::GameObject> looseUI;
  // The caption.
  platform::Handle<platform::Text> text;

  // Each frame on the first level: turns and places the arrow, and sets the
  // caption by what the view's centre rests on; hides the hint once the
  // final shot is fired.
  void FirstLevelHelp();

  // The caption's alpha, 0 to 1, at a phase of its pulse: 100/255 at phases
  // 0 and pi, full at pi/2.
  [[nodiscard]] static float CaptionAlpha(float phase) noexcept;
  // Screen units along the arrow's holder for a field of view in degrees: 0
  // at 40, 50 at 20.
  [[nodiscard]] static float ArrowOffset(float fieldOfView) noexcept;

  static void Describe(platform::TypeBuilder<Help>& type) {
    type.Name("Help")
        .Field("cam", &Help::cam)
        .Field("arrowHolderParent", &Help::arrowHolderParent)
        .Field("arrowHolder", &Help::arrowHolder)
        .Field("arrowParent", &Help::arrowParent)
        .Field("arrow", &Help::arrow)
        .Field("canvas1", &Help::canvas1)
        .Field("canvas2", &Help::canvas2)
        .Field("helpTarget", &Help::helpTarget)
        .Field("looseUI", &Help::looseUI)
        .Field("text", &Help::text);
  }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // How far the caption's probe reaches.
  static constexpr float kProbeLength = 200.0f;
  // The pulse's phase goes round to 0 here, so it never grows large enough to lose precision.
  static constexpr float kPhaseWrap = 100.0f;
  // Phase per second of game time.
  static constexpr float kPulseSpeed = 3.0f;

  void PlaceArrow(const platform::Camera& view);
  void ShowWhatTheViewRestsOn();
  void Pulse();

  platform::Handle<platform::Camera> camCam;
  // Phase of the caption's pulse.
  float x = 0.0f;
  // The stored level number as the level began.
  int levelN = 1;
  // Every part of the arrow is there; a part missing was logged when the level began.
  bool placesArrow_ = false;
};
