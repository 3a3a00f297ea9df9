#include "platform/core/JsonExcerpt.h"

namespace platform {
namespace {

// A text of our own making, such as a store value, need not be valid UTF-8;
// a message shows it with replacement characters rather than failing.
std::string Dumped(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Appends the value's text to `out` until `out` is longer than `budget`.
// Every level down first adds a character, so the walk goes no deeper than
// the budget however deep the value nests.
void Append(const nlohmann::json& value, std::string& out, std::size_t budget) {
  if (out.size() > budget) return;
  if (!value.is_structured()) {
    out += Dumped(value);
    return;
  }
  out += value.is_array() ? '[' : '{';
  bool first = true;
  for (const auto& member : value.items()) {
    if (out.size() > budget) return;
    if (!first) out += ',';
    first = false;
    if (value.is_object()) out += Dumped(member.key()) + ':';
    Append(member.value(), out, budget);
  }
  out += value.is_array() ? ']' : '}';
}

}  // namespace

std::string JsonExcerpt::Of(const nlohmann::json& value) {
  std::string text;
  Append(value, text, kLongest);
  if (text.size() <= kLongest) return text;
  constexpr std::string_view kCut = "...";
  std::size_t end = kLongest - kCut.size();
  // Never between the bytes of one character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + std::string(kCut);
}

}  // namespace platform
