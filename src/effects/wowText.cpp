#include "effects/wowText.h"

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"

namespace {
// Seconds a second shot kill may follow the first to count as a double, and a
// third may follow the second to count as a triple.
constexpr float kDoubleWindow = 2.5f;
constexpr float kTripleWindow = 3.0f;
// Streak captions wait for the head-shot caption to have popped.
constexpr float kStreakDelay = 0.4f;

bool IsCaption(const platform::Handle<platform::GameObject>& pref) {
  return pref && pref->GetComponent<platform::Text>() != nullptr;
}
}  // namespace

void wowText::OnCreated() {
  std::string missing;
  const auto check = [&missing](const platform::Handle<platform::GameObject>& pref, const char* field) {
    if (IsCaption(pref)) return;
    if (!missing.empty()) missing += ", ";
    missing += std::string("\"") + field + "\"";
  };
  check(headSHotPref, "headSHotPref");
  check(doubleHitPref, "doubleHitPref");
  check(tripleHipPref, "tripleHipPref");
  check(explosionPref, "explosionPref");
  check(bammPref, "bammPref");
  if (missing.empty()) return;
  GetWorld().GetLog().Error(
      "{}: wowText needs {} (a caption template: an object under the game UI with a Text); those captions are not "
      "shown",
      GetTransform().Path(), missing);
}

void wowText::HeadShot() { Show(headSHotPref, headSHot, 0.0f, false); }

void wowText::DoubleHit() {
  if (TripleHitTime) Show(tripleHipPref, tripleHip, kStreakDelay, true);
  if (!doubleHitTime) {
    StartRoutine(DoubleHitTimer());
    return;
  }
  Show(doubleHitPref, doubleHit, kStreakDelay, true);
  StartRoutine(TripleHitTimer());
}

void wowText::Explosion() { Show(explosionPref, explosion, 0.0f, false); }

void wowText::Bamm() { Show(bammPref, bamm, 0.0f, true); }

platform::Routine wowText::DoubleHitTimer() {
  doubleHitTime = true;
  co_await platform::Wait(kDoubleWindow);
  doubleHitTime = false;
}

platform::Routine wowText::TripleHitTimer() {
  TripleHitTime = true;
  co_await platform::Wait(kTripleWindow);
  TripleHitTime = false;
}

void wowText::Show(const platform::Handle<platform::GameObject>& pref, platform::Handle<platform::GameObject>& shown,
                   float delay, bool effect) {
  if (!IsCaption(pref)) return;
  // The copy keeps the template's local placement under the same parent, so
  // it covers the template's place in the UI.
  platform::GameObject& copy = GetWorld().Instantiate(*pref, pref->GetTransform().GetParent());
  platform::TweenManager::Of(GetWorld()).Scale(copy.GetTransform(), glm::vec3(0.0f), 0.0f);
  copy.SetActive(true);
  shown = copy;
  StartRoutine(DoAnim(copy, delay, effect));
}

platform::Routine wowText::DoAnim(platform::Handle<platform::GameObject> go, float delay, bool effect) {
  co_await platform::Wait(delay);
  if (!go) co_return;
  if (effect) {
    platform::TweenManager::Of(GetWorld()).Scale(go->GetTransform(), glm::vec3(20.0f), 0.2f);
    co_await platform::Wait(0.2f);
    if (!go) co_return;
  }
  platform::TweenManager::Of(GetWorld()).Scale(go->GetTransform(), glm::vec3(13.0f), 0.1f);
  co_await platform::Wait(0.1f);
  if (!go) co_return;
  // The drift and shrink are meant to be cut short: the caption goes 2 s into them.
  platform::TweenManager& tweens = platform::TweenManager::Of(GetWorld());
  tweens.LocalMove(go->GetTransform(), glm::vec3(0.0f, 200.0f, 0.0f), 3.0f);
  tweens.Scale(go->GetTransform(), glm::vec3(8.0f), 3.0f);
  co_await platform::Wait(1.0f);
  if (!go) co_return;
  if (auto* text = go->GetComponent<platform::Text>()) platform::TweenManager::Of(GetWorld()).Fade(*text, 0.0f, 1.0f);
  co_await platform::Wait(1.0f);
  if (go) GetWorld().Destroy(*go);
}
