#include "app/RecordingFormat.h"

#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/NumberText.h"

namespace app {
namespace {

using Kind = platform::InputEvent::Kind;

constexpr std::array<std::pair<Kind, std::string_view>, 4> kEventNames{{
    {Kind::Press, "down"},
    {Kind::Move, "move"},
    {Kind::Lift, "up"},
    {Kind::Key, "key"},
}};

// Whole numbers as JSON integers: "1224", not "1224.0".
nlohmann::ordered_json Number(double value) {
  constexpr double kLargestWhole = 9007199254740992.0;  // 2^53
  if (value == std::trunc(value) && std::abs(value) < kLargestWhole) return static_cast<long long>(value);
  return value;
}

// Reference pixels per pixel of the screen. A screen side of no size (some
// systems report one for a minimised window) keeps its pixels as they are.
double ReferencePerScreen(float screen, float reference) {
  return screen > 0.0f ? static_cast<double>(reference) / static_cast<double>(screen) : 1.0;
}

// The double nearest the float's shortest decimal: 0.1f is written 0.1.
double ShortDecimal(float value) { return platform::ParseWhole<double>(platform::ShortestText(value)).value_or(value); }

}  // namespace

std::string_view RecordingFormat::EventName(Kind kind) noexcept {
  for (const auto& [candidate, name] : kEventNames) {
    if (candidate == kind) return name;
  }
  return "?";
}

std::optional<Kind> RecordingFormat::EventKind(std::string_view name) noexcept {
  for (const auto& [kind, candidate] : kEventNames) {
    if (candidate == name) return kind;
  }
  return std::nullopt;
}

nlohmann::ordered_json RecordingFormat::ExactNumber(float value) {
  // A decimal read as a double and then narrowed is rounded twice, which in
  // rare cases lands beside the float it was written for; the double the float
  // widens to never does.
  const double shortest = ShortDecimal(value);
  return Number(static_cast<float>(shortest) == value ? shortest : static_cast<double>(value));
}

nlohmann::ordered_json RecordingFormat::ReferencePixel(float pixel, float screen, float reference) {
  const double exact = static_cast<double>(pixel) * ReferencePerScreen(screen, reference);
  // The short form where it maps back; else the full double, whose round trip
  // strays from the pixel by a few double steps, far inside the float's.
  const double shortest = ShortDecimal(static_cast<float>(exact));
  return Number(ScreenPixel(shortest, screen, reference) == pixel ? shortest : exact);
}

float RecordingFormat::ScreenPixel(double referencePixel, float screen, float reference) noexcept {
  return static_cast<float>(referencePixel / ReferencePerScreen(screen, reference));
}

}  // namespace app
