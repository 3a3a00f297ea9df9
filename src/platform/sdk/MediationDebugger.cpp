/*
 * Shows a full-screen text report with a close button. Show builds the canvas and returns the
 * component with an empty report, so the caller has to follow with SetReport, which replaces the
 * whole text each time.
 */
#include "platform/sdk/MediationDebugger.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/OverlayBuilder.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr Color kBackdropColor{0.0f, 0.05f, 0.15f, 1.0f};

}  // namespace

MediationDebugger& MediationDebugger::Show(World& world) {
  OverlayBuilder build(world);
  GameObject& canvas = build.MakeCanvas("Mediation debugger", kSortingOrder);
  auto& debugger = canvas.AddComponent<MediationDebugger>();
  build.MakeBackdrop("Backdrop", canvas, kBackdropColor);
  build.MakeLabel("Title", canvas, "Mediation debugger", 72.0f, {0.0f, 800.0f}, {1000.0f, 120.0f});
  Text& report = build.MakeLabel("Report", canvas, "", 40.0f, {0.0f, -60.0f}, {1000.0f, 1500.0f});
  report.alignment = TextAlignment::UpperLeft;
  debugger.report_ = report;
  build.MakeButton("Close", canvas, "Close", {1.0f, 1.0f}, {-40.0f, -40.0f}, {240.0f, 120.0f},
                   {canvas, "MediationDebugger", "Close", {}});
  return debugger;
}

void MediationDebugger::SetReport(std::string report) {
  // The handle is tested first, as the label can be destroyed apart from this component.
  if (report_) report_->text = std::move(report);
}

// Destroys the canvas object this component sits on, so references from Show must not be used
// afterwards.
void MediationDebugger::Close() { GetWorld().Destroy(GetGameObject()); }

}  // namespace platform
