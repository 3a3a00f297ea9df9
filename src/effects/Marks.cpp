/*
 * Picks the equipped weapon's mark on the first frame, then on a kill casts random rays from the
 * hit point and places a mark wherever one meets a surface. DoMarks depends on OnFirstFrame having
 * found the level and a template, and does nothing without them. Each placed mark is kept in a
 * list, which DestroyMarks uses to remove them along with the lens splats.
 */
#include "effects/Marks.h"

#include <cstddef>

#include <glm/geometric.hpp>

#include "effects/MarksHolder.h"
#include "effects/MarksOnCam.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/store/KeyValueStore.h"
#include "shared/SceneConventions.h"
#include "shared/StoreKeys.h"

namespace {

// The rays pass through the zoom volumes, and through every trigger volume: a
// volume is no surface, and a mark on one would hang in the air.
constexpr platform::LayerMask kSurfaceLayers = platform::kAllLayers & ~platform::LayerBit(layer::kZoom);

}  // namespace

void Marks::OnFirstFrame() {
  level = GetWorld().FindFirst<LevelShared>();
  if (markTemplates.empty()) {
    GetWorld().GetLog().Error("{}: Marks has no \"markTemplates\" (one mark per weapon); a kill here leaves no marks",
                              GetTransform().Path());
    return;
  }
  // Read as unsigned, a negative stored index is beyond the list too.
  const auto weapon = static_cast<std::size_t>(static_cast<unsigned>(GetWorld().Store().GetInt(store_key::kWeapon, 0)));
  // With three templates, weapon 1 takes index 1 and weapon 5 takes index 2; a stored -1 turns
  // into a huge number and takes index 2 as well.
  markTemplate = markTemplates[weapon < markTemplates.size() ? weapon : markTemplates.size() - 1];
}

// Null when there is no camera or no MarksOnCam under it; both callers test for that.
MarksOnCam* Marks::Lens() const {
  const platform::GameObject* camera = LevelShared::camTranform.Get();
  return camera != nullptr ? camera->GetComponentInChildren<MarksOnCam>(true) : nullptr;
}

void Marks::DoMarks(bool last) {
  const platform::GameObject* camera = LevelShared::camTranform.Get();
  if (!level || camera == nullptr || !markTemplate) return;
  if (last) {
    // The lens is splashed before the ray checks, so it gets its marks even if no ray finds a
    // surface.
    if (MarksOnCam* lens = Lens()) lens->DoMarks(*markTemplate);
  }
  const glm::vec3 from = level->ReturnHitPoint();
  const glm::vec3 toCamera = camera->GetTransform().Position() - from;
  // A camera practically at the hit point gives no direction, and normalising a zero vector would
  // give NaN.
  if (glm::dot(toCamera, toCamera) < 1e-12f) return;
  const glm::vec3 back = glm::normalize(toCamera);
  platform::Random& random = GetWorld().GetRandom();
  platform::PhysicsWorld& physics = platform::PhysicsWorld::Of(GetWorld());
  for (int ray = 0; ray < marksCount; ++ray) {
    glm::vec3 randomDir;
    randomDir.x = random.Range(-markArea, markArea);
    // The upward spread is half the downward one: with markArea 0.4, y runs from -0.4 to 0.2 while
    // x and z run from -0.4 to 0.4.
    randomDir.y = random.Range(-markArea, markArea * 0.5f);
    randomDir.z = random.Range(-markArea, markArea);
    const glm::vec3 direction = back + randomDir;
    // A wide spread can cancel the unit vector back to the camera; such a ray is dropped, not
    // drawn again, so there may be fewer marks than marksCount.
    if (glm::dot(direction, direction) < 1e-12f) continue;
    if (auto surface = physics.RayCast(from, direction, markDistance, kSurfaceLayers, platform::TriggerHits::Ignore)) {
      PlaceMark(*surface);
    }
  }
}

void Marks::PlaceMark(const platform::RaycastHit& surface) {
  platform::World& world = GetWorld();
  platform::Random& random = world.GetRandom();
  platform::GameObject& markInstance = world.Instantiate(*markTemplate, surface.point, platform::LookRotation(surface.normal));
  platform::Transform& mark = markInstance.GetTransform();
  // Turned about the surface's normal at random, and sized at random across the surface.
  const glm::vec3 angles = mark.EulerAngles();
  mark.SetEulerAngles({angles.x, angles.y, static_cast<float>(random.Range(0, 360))});
  const float size = random.Range(0.5f, 1.0f);
  mark.SetLocalScale({size, mark.LocalScale().y, size});
  // The mark hangs from the struck object through MarksHolder, which keeps an uneven surface scale
  // from skewing it. A hit without a transform leaves the mark unparented, but it is still listed
  // for removal.
  if (platform::Transform* struck = surface.GetTransform()) mark.SetParent(&MarksHolder::On(world, *struck), true);
  list.emplace_back(markInstance);
}

void Marks::DestroyMarks() {
  if (MarksOnCam* lens = Lens()) lens->DestroyMarks();
  for (const platform::Handle<platform::GameObject>& mark : list) {
    // A mark may be gone already, for instance with the surface it hung on, so each handle is
    // tested first.
    if (mark) GetWorld().Destroy(*mark);
  }
  list.clear();
}
