#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

// Splats on the lens after the level's last kill: one splat per anchor laid
// out over the view, at anchors drawn from a pool of indices 1 to 19; none
// while the player has asked for reduced motion. On the level camera or one
// of its children.
class MarksOnCam final : public platform::Component {
 public:
  // Splat anchors over the lens, by index. Index 0 is never drawn; a drawn
  // index beyond the list places nothing for that pass.
  std::vector<platform::Handle<platform::GameObject>> marks;

  // One pass per anchor: a copy of `spit` under the anchor drawn for that pass.
  void DoMarks(const platform::GameObject& spit);
  // Removes every anchor that is left, and the splats under them.
  void DestroyMarks();
  // The next anchor index: 1 to 18 in random order, then 19, then again.
  int Generate();

  static void Describe(platform::TypeBuilder<MarksOnCam>& type) {
    type.Name("MarksOnCam").Field("marks", &MarksOnCam::marks).Operation("DestroyMarks", &MarksOnCam::DestroyMarks);
  }

 private:
  // The anchor indices not yet drawn in this filling.
  std::vector<int> num;
};
