#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/core/WorldSystem.h"
#include "platform/tween/Curve.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenOptions.h"

namespace platform {

class Transform;

// Anything with a colour: images, texts, sprites.
template <class T>
concept ColorTarget = std::derived_from<T, Object> && requires(T& target, Color color) {
  { target.GetColor() } -> std::convertible_to<Color>;
  target.SetColor(color);
};
// Anything with an alpha of its own: canvas groups.
template <class T>
concept AlphaTarget = std::derived_from<T, Object> && requires(T& target, float alpha) {
  { target.Alpha() } -> std::convertible_to<float>;
  target.SetAlpha(alpha);
};
template <class T>
concept FieldOfViewTarget = std::derived_from<T, Object> && requires(T& target, float degrees) {
  { target.FieldOfView() } -> std::convertible_to<float>;
  target.SetFieldOfView(degrees);
};

// The world's tweens: values changed over a duration, advanced at step 6 of
// every frame after routines and delayed calls, on game time unless a tween
// asks for the real clock. A tween reads its start value when it starts (after
// its delay); a duration of 0 with no delay writes the end value at once,
// inside the call that makes it. A tween whose target is destroyed ends
// silently. Transform tweens belong to the transform's object; the others to
// the component they change.
class TweenManager final : public WorldSystem {
 public:
  // Every world system is made with its world; the tweens are handed theirs at each Step instead.
  explicit TweenManager(World&) noexcept {}
  [[nodiscard]] static TweenManager& Of(World& world) { return world.SystemOf<TweenManager>(FrameStage::Tweens); }

  void Move(Transform& transform, glm::vec3 position, float duration, TweenOptions options = {});
  void LocalMove(Transform& transform, glm::vec3 position, float duration, TweenOptions options = {});
  void LocalMoveX(Transform& transform, float x, float duration, TweenOptions options = {});
  // To Euler angles in degrees, the shortest way round.
  void Rotate(Transform& transform, glm::vec3 degrees, float duration, TweenOptions options = {});
  void LocalRotate(Transform& transform, glm::vec3 degrees, float duration, TweenOptions options = {});
  void Scale(Transform& transform, glm::vec3 localScale, float duration, TweenOptions options = {});

  // The alpha only; the colour's other channels stay whatever they are meanwhile.
  template <ColorTarget T>
  void Fade(T& target, float alpha, float duration, TweenOptions options = {});
  template <AlphaTarget T>
  void Fade(T& target, float alpha, float duration, TweenOptions options = {});
  template <ColorTarget T>
  void Recolor(T& target, Color color, float duration, TweenOptions options = {});
  template <FieldOfViewTarget T>
  void FieldOfView(T& camera, float degrees, float duration, TweenOptions options = {});

  // Stops every tween of the target (of a scene object: of its transform and
  // of its components too), without their completion callbacks.
  void StopAll(const Object& target);
  [[nodiscard]] bool IsTweening(const Object& target) const;
  [[nodiscard]] std::size_t RunningCount() const;

  void Step(World& world) override;

 private:
  // A tween of one float the target reads and writes.
  template <class T, class Read, class Write>
  void AddFloat(T& target, float end, float duration, TweenOptions options, Read read, Write write);
  void Add(Handle<Object> target, float duration, TweenOptions options, Tween::Begin begin);
  [[nodiscard]] static bool Belongs(const Object& tweened, const Object& target);

  // Slots are emptied when a tween ends or is stopped, and swept after each
  // step, so a callback may stop or start tweens while the step runs.
  std::vector<std::unique_ptr<Tween>> tweens_;
};

template <class T, class Read, class Write>
void TweenManager::AddFloat(T& target, float end, float duration, TweenOptions options, Read read, Write write) {
  Handle<T> handle(target);
  Add(handle, duration, std::move(options), [handle, end, read, write](Ease ease) -> Tween::Apply {
    if (!handle) return {};
    Curve<1> curve({read(*handle)}, {end}, ease);
    return [handle, curve, write](float progress) {
      T* tweened = handle.Get();
      if (tweened == nullptr) return false;
      write(*tweened, curve.At(progress)[0]);
      return true;
    };
  });
}

template <ColorTarget T>
void TweenManager::Fade(T& target, float alpha, float duration, TweenOptions options) {
  AddFloat(
      target, alpha, duration, std::move(options), [](const T& tweened) { return Color(tweened.GetColor()).a; },
      [](T& tweened, float value) {
        Color color = tweened.GetColor();
        color.a = value;
        tweened.SetColor(color);
      });
}

template <AlphaTarget T>
void TweenManager::Fade(T& target, float alpha, float duration, TweenOptions options) {
  AddFloat(
      target, alpha, duration, std::move(options), [](const T& tweened) { return tweened.Alpha(); },
      [](T& tweened, float value) { tweened.SetAlpha(value); });
}

template <FieldOfViewTarget T>
void TweenManager::FieldOfView(T& camera, float degrees, float duration, TweenOptions options) {
  AddFloat(
      camera, degrees, duration, std::move(options), [](const T& tweened) { return tweened.FieldOfView(); },
      [](T& tweened, float value) { tweened.SetFieldOfView(value); });
}

template <ColorTarget T>
void TweenManager::Recolor(T& target, Color color, float duration, TweenOptions options) {
  Handle<T> handle(target);
  Add(handle, duration, std::move(options), [handle, color](Ease ease) -> Tween::Apply {
    if (!handle) return {};
    const Color from = handle->GetColor();
    Curve<4> curve({from.r, from.g, from.b, from.a}, {color.r, color.g, color.b, color.a}, ease);
    return [handle, curve](float progress) {
      T* tweened = handle.Get();
      if (tweened == nullptr) return false;
      const std::array<float, 4> value = curve.At(progress);
      tweened->SetColor(Color{value[0], value[1], value[2], value[3]});
      return true;
    };
  });
}

}  // namespace platform
