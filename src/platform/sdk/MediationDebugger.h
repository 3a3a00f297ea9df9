#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

class Text;
class World;

// The simulated network's diagnostic screen: a full-screen canvas over the
// game (and over a shown ad) listing the SDK's state, the ad units and banners
// it knows and how each stands, with a close button. The network refreshes the
// list at every step while the screen is open.
class MediationDebugger final : public Component {
 public:
  static constexpr int kSortingOrder = 30001;

  static MediationDebugger& Show(World& world);

  void SetReport(std::string report);
  // Takes the screen away at the end of the frame.
  void Close();

  static void Describe(TypeBuilder<MediationDebugger>& type) {
    type.Name("MediationDebugger").Operation("Close", &MediationDebugger::Close);
  }

 private:
  Handle<Text> report_;
};

}  // namespace platform
