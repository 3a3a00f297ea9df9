#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "shared/LevelShared.h"

namespace platform {
struct RaycastHit;
}

// The marks a shot kill leaves on the surfaces around it: rays from where
// the bullet went in, back towards the camera and spread about, stick a mark
// to each solid surface they reach. The level's last kill splashes the lens
// too. On each hit zone of a target; the level controller starts them when
// the bullet lands and clears them at the win.
class Marks final : public platform::Component {
 public:
  // --- Set in the scene ---
  // How far the rays spread about the line back to the camera.
  float markArea = 0.4f;
  // World units: how far a ray looks for a surface.
  float markDistance = 5.0f;
  // Rays, and so marks at most, per kill.
  int marksCount = 15;
  // One mark per weapon, by weapon index; the last serves every weapon beyond the list.
  std::vector<platform::Handle<platform::GameObject>> markTemplates;

  // The bullet has killed this zone's target; `last` when that was the level's last kill.
  void DoMarks(bool last);
  // Removes the lens splats and every mark this zone placed.
  void DestroyMarks();

  static void Describe(platform::TypeBuilder<Marks>& type) {
    type.Name("Marks")
        .Field("markArea", &Marks::markArea)
        .AtLeast(0)
        .Field("markDistance", &Marks::markDistance)
        .Above(0)
        .Unit("world units")
        .Field("marksCount", &Marks::marksCount)
        .Range(0, 100)
        .Field("markTemplates", &Marks::markTemplates)
        .Operation("DoMarks", &Marks::DoMarks)
        .Operation("DestroyMarks", &Marks::DestroyMarks);
  }

 protected:
  void OnFirstFrame() override;

 private:
  void PlaceMark(const platform::RaycastHit& surface);
  [[nodiscard]] class MarksOnCam* Lens() const;

  platform::Handle<LevelShared> level;
  // Every mark placed, each stuck to its surface.
  std::vector<platform::Handle<platform::GameObject>> list;
  // The equipped weapon's mark.
  platform::Handle<platform::GameObject> markTemplate;
};
