#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class GameObject;
}

// The praise captions over the game UI: a head shot, a second and a third kill
// in quick succession, a kill by explosion and one by a falling load. Each
// caption is a copy of its template that pops up, drifts upwards while
// shrinking, fades out and goes, all on the game clock, so bullet time slows it
// down with everything else.
//
// The templates are inactive objects under the game UI, each with a Text.
class wowText final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> headSHotPref;
  platform::Handle<platform::GameObject> doubleHitPref;
  platform::Handle<platform::GameObject> tripleHipPref;
  platform::Handle<platform::GameObject> explosionPref;
  platform::Handle<platform::GameObject> bammPref;

  // A kill through the head.
  void HeadShot();
  // Every shot kill: a kill soon after another is a double, a third inside the
  // double's window a triple.
  void DoubleHit();
  void Explosion();
  void Bamm();

  platform::Routine DoubleHitTimer();
  platform::Routine TripleHitTimer();
  // One caption's life: after `delay`, an optional overshoot pop, then the
  // drift, the fade and the end.
  platform::Routine DoAnim(platform::Handle<platform::GameObject> go, float delay, bool effect);

  static void Describe(platform::TypeBuilder<wowText>& type) {
    type.Name("wowText")
        .Field("headSHotPref", &wowText::headSHotPref)
        .Field("doubleHitPref", &wowText::doubleHitPref)
        .Field("tripleHipPref", &wowText::tripleHipPref)
        .Field("explosionPref", &wowText::explosionPref)
        .Field("bammPref", &wowText::bammPref)
        .Operation("HeadShot", &wowText::HeadShot)
        .Operation("DoubleHit", &wowText::DoubleHit)
        .Operation("Explosion", &wowText::Explosion)
        .Operation("Bamm", &wowText::Bamm);
  }

 protected:
  void OnCreated() override;

 private:
  // Copies `pref` over its own place in the UI, keeps the copy in `shown` and
  // starts its animation; nothing when the template is missing (logged when
  // the HUD was made).
  void Show(const platform::Handle<platform::GameObject>& pref, platform::Handle<platform::GameObject>& shown,
            float delay, bool effect);

  // The captions shown last, one per kind.
  platform::Handle<platform::GameObject> headSHot;
  platform::Handle<platform::GameObject> doubleHit;
  platform::Handle<platform::GameObject> tripleHip;
  platform::Handle<platform::GameObject> explosion;
  platform::Handle<platform::GameObject> bamm;
  // The kill-streak windows; several timers of a kind may overlap, and each
  // closes its window when it ends.
  bool doubleHitTime = false;
  bool TripleHitTime = false;
};
