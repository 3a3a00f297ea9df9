#include "effects/MarksOnCam.h"

#include <cstddef>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "shared/PlayerSettings.h"
#include "shared/StoreKeys.h"

namespace {

// The pool holds the indices 1 to this; 0 is never drawn.
constexpr int kLastAnchorIndex = 19;
// A splat's placement under its anchor: tipped to face the lens, rolled at random, grown and lifted off the anchor.
constexpr glm::vec3 kSplatTilt{-90.0f, 0.0f, 0.0f};
constexpr glm::vec3 kSplatScale{2.0f, 2.0f, 2.0f};
constexpr float kSplatLift = 0.5f;

}  // namespace

int MarksOnCam::Generate() {
  if (num.empty()) {
    for (int index = 1; index <= kLastAnchorIndex; ++index) num.push_back(index);
  }
  // The last entry is drawn only once it is alone, so each filling ends with 19.
  const int drawn = GetWorld().GetRandom().Range(0, static_cast<int>(num.size()) - 1);
  const auto at = num.begin() + drawn;
  const int index = *at;
  num.erase(at);
  return index;
}

void MarksOnCam::DoMarks(const platform::GameObject& spit) {
  platform::World& world = GetWorld();
  // With reduced motion the lens stays clear, but its anchors and rolls are
  // drawn all the same, so the random numbers the rest of the level draws
  // come out as they would have.
  const bool clearLens = PlayerSettings::IsOn(world.Store(), store_key::kReducedMotion, &world.GetLog());
  for (std::size_t pass = 0; pass < marks.size(); ++pass) {
    const auto index = static_cast<std::size_t>(Generate());
    if (index >= marks.size() || !marks[index]) continue;
    const auto roll = static_cast<float>(world.GetRandom().Range(0, 360));
    if (clearLens) continue;
    platform::Transform& anchor = marks[index]->GetTransform();
    platform::Transform& splat =
        world.Instantiate(spit, anchor.Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)).GetTransform();
    splat.SetParent(&anchor, true);
    splat.SetLocalEulerAngles(anchor.LocalEulerAngles() + kSplatTilt + glm::vec3(0.0f, 0.0f, roll));
    splat.SetLocalScale(kSplatScale);
    glm::vec3 position = splat.LocalPosition();
    position.y = kSplatLift;
    splat.SetLocalPosition(position);
  }
}

void MarksOnCam::DestroyMarks() {
  for (const platform::Handle<platform::GameObject>& anchor : marks) {
    if (anchor) GetWorld().Destroy(*anchor);
  }
}
