#include "platform/debug/Inspector.h"

#include <algorithm>

#include <fmt/format.h>
#include <imgui.h>

#include "platform/core/World.h"
#include "platform/debug/RecordsPanel.h"

namespace platform {
namespace {

// The time scales the slider offers: from a stop to four times as fast.
constexpr float kSlowest = 0.0f;
constexpr float kFastest = 4.0f;
// The graph's top, unless a longer frame is in view: a steady 60 frames a
// second then draws at half height, and a dropped frame reaches the top.
constexpr float kGraphTopMilliseconds = 1000.0f / 30.0f;

}  // namespace

void Inspector::Record(const World& world) noexcept { history_.Add(world.GetTime().UnscaledDeltaTime()); }

std::vector<std::string> Inspector::Status(const World& world) const {
  const Time& time = world.GetTime();
  std::vector<std::string> lines{fmt::format("frame {:.1f} ms   time scale {:.2f}{}", time.UnscaledDeltaTime() * 1000.0f,
                                             time.TimeScale(), time.GameClockHeld() ? "   game clock held" : "")};
  for (const StatusLines& provider : providers_) {
    std::vector<std::string> more = provider(world);
    lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  return lines;
}

void Inspector::Build(World& world) {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  // Over the upper part of a portrait view by default, leaving the lower part
  // to play in; the developer may move and resize it.
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(size.x, size.y * 0.75f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.85f);
  if (ImGui::Begin("Inspector")) {
    BuildTiming(world);
    if (ImGui::CollapsingHeader("Objects", ImGuiTreeNodeFlags_DefaultOpen)) {
      objects_.Build(world, tree_, size.y * 0.25f);
    }
    if (ImGui::CollapsingHeader("Store")) RecordsPanel::BuildStore(world);
    if (ImGui::CollapsingHeader("Haptics")) RecordsPanel::BuildHaptics(world);
    if (ImGui::CollapsingHeader("Sound")) RecordsPanel::BuildSounds(world);
    if (ImGui::CollapsingHeader("Ads")) RecordsPanel::BuildAds(world);
  }
  ImGui::End();
}

void Inspector::BuildTiming(World& world) const {
  for (const std::string& line : Status(world)) ImGui::TextUnformatted(line.c_str());
  const std::string overlay = fmt::format("average {:.1f} ms, longest {:.1f} ms", history_.Average(), history_.Longest());
  ImGui::PlotLines("##frames", history_.Data(), static_cast<int>(history_.Size()), static_cast<int>(history_.Offset()),
                   overlay.c_str(), 0.0f, std::max(history_.Longest(), kGraphTopMilliseconds),
                   ImVec2(ImGui::GetContentRegionAvail().x, ImGui::GetTextLineHeight() * 4.0f));
  float scale = world.GetTime().TimeScale();
  if (ImGui::SliderFloat("time scale", &scale, kSlowest, kFastest, "%.2f")) world.GetTime().SetTimeScale(scale);
}

}  // namespace platform
