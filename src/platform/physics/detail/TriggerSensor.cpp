/*
 * Tests two collision objects part against part and gathers the collider pairs that overlap. Sense
 * adds to one list, BeginStep empties it, and Touching sorts it in place and drops repeats, so
 * BeginStep has to run before a step's first Sense and Touching after its last.
 */
#include "platform/physics/detail/TriggerSensor.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/ColliderEntry.h"
#include "platform/physics/detail/PlacedParts.h"
#include "platform/physics/detail/ShapeOverlap.h"

namespace platform {

void TriggerSensor::Sense(const btCollisionObject& first, const btCollisionObject& second) {
  if (&OwnerOf(&first) == &OwnerOf(&second)) return;
  ForEachPart(first, [&](Collider& a, const btCollisionShape& shapeA, const btTransform& placementA) {
    const PlacedShape placedA = PlacedOf(shapeA, placementA);
    ForEachPart(second, [&](Collider& b, const btCollisionShape& shapeB, const btTransform& placementB) {
      if (!ShapesOverlap(placedA, PlacedOf(shapeB, placementB))) return;
      std::uint64_t keyA = PairKey(a.Id());
      std::uint64_t keyB = PairKey(b.Id());
      Collider* lower = &a;
      Collider* higher = &b;
      // The lower key goes first and its collider moves with it: keys 7 and 3 are stored as 3, 7
      // whichever object came first.
      if (keyB < keyA) {
        std::swap(keyA, keyB);
        std::swap(lower, higher);
      }
      touching_.push_back({keyA, keyB, lower, higher});
    });
  });
}

std::vector<Contact>& TriggerSensor::Touching() {
  std::sort(touching_.begin(), touching_.end());
  // std::unique drops only neighbouring repeats, so it relies on the sort above.
  touching_.erase(std::unique(touching_.begin(), touching_.end(),
                              [](const Contact& x, const Contact& y) { return !(x < y) && !(y < x); }),
                  touching_.end());
  return touching_;
}

}  // namespace platform
