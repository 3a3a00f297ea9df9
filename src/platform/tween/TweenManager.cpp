/*
 * Turns requests to change a transform over time into tweens and advances them once per step. Each
 * request pairs a target handle with a Begin function, and Add either runs that tween to its end
 * on the spot or queues it in tweens_. Begin reads the start value once the delay has passed and
 * returns the writer that Step then drives through Tween::Advance. Ended and stopped tweens leave
 * null slots in tweens_, so code that walks the list must expect them until Step sweeps.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// One of a transform's placement values, as a tween reads and writes it.
template <class Value>
struct Placement {
  // Plain function pointers suffice because the lambdas below capture nothing; writers copy the
  // pointer and need no Placement to outlive them.
  Value (*read)(const Transform&);
  void (*write)(Transform&, Value);
};

constexpr Placement<glm::vec3> kPosition{[](const Transform& t) { return t.Position(); },
                                         [](Transform& t, glm::vec3 value) { t.SetPosition(value); }};
constexpr Placement<glm::vec3> kLocalPosition{[](const Transform& t) { return t.LocalPosition(); },
                                              [](Transform& t, glm::vec3 value) { t.SetLocalPosition(value); }};
constexpr Placement<glm::vec3> kLocalScale{[](const Transform& t) { return t.LocalScale(); },
                                           [](Transform& t, glm::vec3 value) { t.SetLocalScale(value); }};
constexpr Placement<glm::quat> kRotation{[](const Transform& t) { return t.Rotation(); },
                                         [](Transform& t, glm::quat value) { t.SetRotation(value); }};
constexpr Placement<glm::quat> kLocalRotation{[](const Transform& t) { return t.LocalRotation(); },
                                              [](Transform& t, glm::quat value) { t.SetLocalRotation(value); }};

// A writer that finds the transform through its object's handle, so that a
// destroyed object ends the tween.
template <class WriteValue>
Tween::Apply TransformWriter(Handle<GameObject> object, WriteValue write) {
  return [object, write](float progress) {
    GameObject* tweened = object.Get();
    if (tweened == nullptr) return false;
    write(tweened->GetTransform(), progress);
    return true;
  };
}

// The end is fixed now, the start only when Begin runs. With x going from 0 to 10 after a delay,
// an object moved to 4 during that delay passes 7 at linear halfway, not 5. The lambda keeps a
// handle, not the transform reference, which could dangle by then.
Tween::Begin VectorTween(Transform& transform, glm::vec3 end, Placement<glm::vec3> placement) {
  return [object = Handle<GameObject>(transform.GetGameObject()), end, placement](Ease ease) -> Tween::Apply {
    if (!object) return {};
    const glm::vec3 start = placement.read(object->GetTransform());
    const Curve<3> curve({start.x, start.y, start.z}, {end.x, end.y, end.z}, ease);
    return TransformWriter(object, [curve, write = placement.write](Transform& tweened, float progress) {
      const std::array<float, 3> value = curve.At(progress);
      write(tweened, glm::vec3(value[0], value[1], value[2]));
    });
  };
}

Tween::Begin RotationTween(Transform& transform, glm::vec3 degrees, Placement<glm::quat> placement) {
  return [object = Handle<GameObject>(transform.GetGameObject()), end = QuatFromEuler(degrees),
          placement](Ease ease) -> Tween::Apply {
    if (!object) return {};
    const glm::quat start = placement.read(object->GetTransform());
    // The curve eases the fraction; slerp turns through the smaller angle.
    const Curve<1> curve({0.0f}, {1.0f}, ease);
    // Start and end stay whole quaternions and only the fraction is eased, so turning from 350 to
    // 10 degrees about one axis covers 20 degrees, not 340. Back and elastic easings can push the
    // fraction outside 0 to 1, which swings past an end. Normalizing removes rounding drift in the
    // length.
    return TransformWriter(object, [curve, start, end, write = placement.write](Transform& tweened, float progress) {
      write(tweened, glm::normalize(glm::slerp(start, end, curve.At(progress)[0])));
    });
  };
}

}  // namespace

void TweenManager::Move(Transform& transform, glm::vec3 position, float duration, TweenOptions options) {
  Add(&transform.GetGameObject(), duration, std::move(options), VectorTween(transform, position, kPosition));
}

void TweenManager::LocalMove(Transform& transform, glm::vec3 position, float duration, TweenOptions options) {
  Add(&transform.GetGameObject(), duration, std::move(options), VectorTween(transform, position, kLocalPosition));
}

void TweenManager::LocalMoveX(Transform& transform, float x, float duration, TweenOptions options) {
  GameObject& object = transform.GetGameObject();
  AddFloat(
      object, x, duration, std::move(options), [](const GameObject& o) { return o.GetTransform().LocalPosition().x; },
      [](GameObject& o, float value) {
        // Read again on each write, so y and z keep whatever other code or tweens gave them
        // meanwhile.
        glm::vec3 position = o.GetTransform().LocalPosition();
        position.x = value;
        o.GetTransform().SetLocalPosition(position);
      });
}

void TweenManager::Rotate(Transform& transform, glm::vec3 degrees, float duration, TweenOptions options) {
  Add(&transform.GetGameObject(), duration, std::move(options), RotationTween(transform, degrees, kRotation));
}

void TweenManager::LocalRotate(Transform& transform, glm::vec3 degrees, float duration, TweenOptions options) {
  Add(&transform.GetGameObject(), duration, std::move(options), RotationTween(transform, degrees, kLocalRotation));
}

void TweenManager::Scale(Transform& transform, glm::vec3 localScale, float duration, TweenOptions options) {
  Add(&transform.GetGameObject(), duration, std::move(options), VectorTween(transform, localScale, kLocalScale));
}

void TweenManager::Add(Handle<Object> target, float duration, TweenOptions options, Tween::Begin begin) {
  auto tween = std::make_unique<Tween>(target, duration, std::move(options), std::move(begin));
  // A duration of zero or less without a delay is finished here and never enters tweens_, so
  // neither IsTweening nor RunningCount sees it.
  if (duration > 0.0f || tween->Options().delay > 0.0f) {
    tweens_.push_back(std::move(tween));
    return;
  }
  // Advancing by 0 is enough: with the duration clamped to 0, progress comes out as 1 and the end
  // value is written.
  if (tween->Advance(0.0f) == Tween::Outcome::Completed && tween->Options().onComplete) {
    tween->Options().onComplete();
  }
}

void TweenManager::Step(World& world) {
  const Time& time = world.GetTime();
  // Tweens made by a completion callback during this step start next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t index = 0; index < count; ++index) {
    // Emptied by StopAll, either since the last sweep or from a callback earlier in this loop.
    if (!tweens_[index]) continue;
    Tween& tween = *tweens_[index];
    const float seconds = tween.Options().unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
    const Tween::Outcome outcome = tween.Advance(seconds);
    if (outcome == Tween::Outcome::Running) continue;
    // Taking the tween out first empties its slot, so the callback sees it as no longer running.
    // The local owner also keeps the callback's function object alive while it runs, even if it
    // calls StopAll or makes tweens_ grow.
    const std::unique_ptr<Tween> ended = std::move(tweens_[index]);
    if (outcome == Tween::Outcome::Completed && ended->Options().onComplete) ended->Options().onComplete();
  }
  // Swept only after the loop, since erasing inside it would shift the indexes. The order of the
  // rest is kept, so of two tweens writing the same value the later one added wins.
  std::erase(tweens_, nullptr);
}

// A component's tween also counts as its object's, but not the reverse: asking about one component
// leaves out tweens held by the object, such as those of its transform.
bool TweenManager::Belongs(const Object& tweened, const Object& target) {
  if (&tweened == &target) return true;
  const auto* component = dynamic_cast<const Component*>(&tweened);
  return component != nullptr && &component->GetGameObject() == &target;
}

void TweenManager::StopAll(const Object& target) {
  for (std::unique_ptr<Tween>& tween : tweens_) {
    // The slot is emptied rather than erased because Step may be partway through the list.
    if (tween && tween->Target() && Belongs(*tween->Target(), target)) tween.reset();
  }
}

bool TweenManager::IsTweening(const Object& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&target](const std::unique_ptr<Tween>& tween) {
    return tween && tween->Target() && Belongs(*tween->Target(), target);
  });
}

// Includes tweens still waiting out their delay, and those whose target is gone until the next
// Step drops them.
std::size_t TweenManager::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& tween) { return tween != nullptr; }));
}

}  // namespace platform
