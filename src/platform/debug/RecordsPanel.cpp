/*
 * Shows what the store, haptics, sound and ad services have recorded, read from the world again
 * each frame with no state kept here. Each builder first handles a missing service or an empty
 * record with one dim line and returns; otherwise it draws its rows, through the shared table
 * helpers or, for haptics, as lines of text in a scrolling box.
 */
#include "platform/debug/RecordsPanel.h"

#include <string>
#include <variant>

#include <fmt/format.h>
#include <imgui.h>

#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/sdk/MediationService.h"
#include "platform/store/KeyValueStore.h"

namespace platform {
namespace {

constexpr ImGuiTableFlags kTable =
    ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_ScrollY;
// Rows shown before a table scrolls.
constexpr float kRows = 8.0f;

// The extra row is for the header: at 20 pixels a line the height is 180. A width of 0 fills what
// is available.
ImVec2 TableSize() { return {0.0f, ImGui::GetTextLineHeightWithSpacing() * (kRows + 1.0f)}; }

// Give one string per column: past the last column, TableNextColumn wraps onto a new row.
void Cells(std::initializer_list<std::string> cells) {
  ImGui::TableNextRow();
  for (const std::string& cell : cells) {
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(cell.c_str());
  }
}

void Headers(std::initializer_list<const char*> names) {
  // Keeps no column and one row, the header, in place while scrolling. ImGui needs this set before
  // the first row.
  ImGui::TableSetupScrollFreeze(0, 1);
  for (const char* name : names) ImGui::TableSetupColumn(name);
  ImGui::TableHeadersRow();
}

std::string ValueText(const StoreEntry& entry) {
  return std::visit(
      [](const auto& value) {
        // Quotes tell the text "5" from the number 5. Both branches give a std::string, as
        // std::visit needs one return type for all alternatives.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
          return "\"" + value + "\"";
        } else {
          return fmt::format("{}", value);
        }
      },
      entry.value);
}

}  // namespace

void RecordsPanel::BuildStore(const World& world) {
  const std::vector<StoreEntry> entries = world.Store().Entries();
  if (entries.empty()) {
    ImGui::TextDisabled("The store holds nothing yet.");
    return;
  }
  // Unlike a child window, a table that did not begin must not be ended, so returning here is
  // right.
  if (!ImGui::BeginTable("store", 3, kTable, TableSize())) return;
  Headers({"key", "kind", "value"});
  for (const StoreEntry& entry : entries) Cells({entry.key, std::string(StoreKindName(entry.Kind())), ValueText(entry)});
  ImGui::EndTable();
}

void RecordsPanel::BuildHaptics(const World& world) {
  const auto* haptics = world.GetSystem<Haptics>();
  if (haptics == nullptr) {
    ImGui::TextDisabled("No haptic request yet.");
    return;
  }
  const std::vector<std::string> lines = haptics->DebugLines(Haptics::kRecordedRequests);
  // The first line is the switch, present even with no requests, so front() is valid; the loop
  // below starts after it.
  ImGui::TextUnformatted(lines.front().c_str());
  if (ImGui::BeginChild("haptics", TableSize(), true)) {
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) ImGui::TextUnformatted(line->c_str());
    // The latest stays in view at the bottom, as in a log, unless scrolled up.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  }
  ImGui::EndChild();
}

void RecordsPanel::BuildSounds(const World& world) {
  const auto* audio = world.GetSystem<Audio>();
  if (audio == nullptr || audio->Plays().empty()) {
    // Null is tested before the switch is read. Only a service that exists and is off gives "Sound
    // off."
    ImGui::TextDisabled(audio != nullptr && !audio->Enabled() ? "Sound off." : "No sound played yet.");
    return;
  }
  ImGui::TextUnformatted(audio->Enabled() ? "sound on" : "sound off");
  if (!ImGui::BeginTable("sounds", 2, kTable, TableSize())) return;
  Headers({"game s", "sound"});
  const auto& plays = audio->Plays();
  // Walks backwards to put the newest first, since new rows would otherwise land below the visible
  // part.
  for (auto played = plays.rbegin(); played != plays.rend(); ++played) {
    Cells({fmt::format("{:.2f}", played->gameTime), played->sound});
  }
  ImGui::EndTable();
}

void RecordsPanel::BuildAds(const World& world) {
  const auto* mediation = world.GetSystem<MediationService>();
  if (mediation == nullptr || mediation->RecentEvents().empty()) {
    ImGui::TextDisabled("No ad event yet.");
    return;
  }
  if (!ImGui::BeginTable("ads", 4, kTable, TableSize())) return;
  Headers({"game s", "format", "unit", "event"});
  const auto& events = mediation->RecentEvents();
  for (auto event = events.rbegin(); event != events.rend(); ++event) {
    // A code of 0 shows the name alone; an event "failed" with code 3 reads "failed (3)".
    Cells({fmt::format("{:.2f}", event->gameTime), event->format, event->adUnitId,
           event->errorCode == 0 ? event->name : fmt::format("{} ({})", event->name, event->errorCode)});
  }
  ImGui::EndTable();
}

}  // namespace platform
