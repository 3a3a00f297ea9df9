#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class GameObject;
}

// The mask preview: a model in the mask shop that wears the mask equipped,
// from the frame after it is put on.
class SkinSelect final : public platform::Component {
 public:
  // One mask on the model per mask index.
  std::vector<platform::Handle<platform::GameObject>> masks;

  static void Describe(platform::TypeBuilder<SkinSelect>& type) {
    type.Name("SkinSelect").Field("masks", &SkinSelect::masks);
  }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Wear(int mask);

  int id_ = 0;
};
