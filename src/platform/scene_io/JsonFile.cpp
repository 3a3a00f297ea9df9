#include "platform/scene_io/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/core/LoadError.h"

namespace platform {
namespace {

// The parser's number overflow ("1e400"), reported through the checker below.
constexpr int kNumberOverflow = 406;

// "line L, column C" of the byte the parser stopped at: the parser counts
// bytes; people count lines.
std::string Place(const std::string& text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// What the library says went wrong, without its tag and its own count of the place:
// "[json.exception.parse_error.101] parse error at line 1, column 7: syntax error ..."
// becomes "syntax error ...".
std::string Detail(const nlohmann::json::exception& error) {
  std::string_view detail = error.what();
  if (const auto tagEnd = detail.find("] "); tagEnd != std::string_view::npos) detail.remove_prefix(tagEnd + 2);
  if (detail.starts_with("parse error")) {
    if (const auto placeEnd = detail.find(": "); placeEnd != std::string_view::npos) detail.remove_prefix(placeEnd + 2);
  }
  return std::string(detail);
}

// A pass over the text that builds nothing: it counts how deep arrays and
// objects nest, and receives every fault of the text with its byte offset,
// the number overflow included, which a parse into values would throw
// without its place.
class TextCheck final : public nlohmann::json_sax<nlohmann::json> {
 public:
  TextCheck(const std::string& text, const std::string& displayName) : text_(text), displayName_(displayName) {}

  [[nodiscard]] const std::optional<LoadError>& Fault() const noexcept { return fault_; }

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }

  bool parse_error(std::size_t byte, const std::string& token, const nlohmann::json::exception& error) override {
    if (error.id == kNumberOverflow) {
      // The parser stops at the number's last character; a person looks for its first.
      const std::size_t start = byte + 1 - std::min(token.size(), byte);
      fault_.emplace(displayName_, "",
                     "holds a number too large for a double at " + Place(text_, start) + " (" + token +
                         "; a number must lie between -1.8e308 and 1.8e308)");
    } else {
      fault_.emplace(displayName_, "", "is not valid JSON at " + Place(text_, byte) + ": " + Detail(error));
    }
    return false;
  }

 private:
  bool Enter() {
    if (++depth_ <= JsonFile::kDepthLimit) return true;
    fault_.emplace(displayName_, "",
                   "nests arrays and objects more than " + std::to_string(JsonFile::kDepthLimit) +
                       " levels deep, the most a file may");
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }

  const std::string& text_;
  const std::string& displayName_;
  std::size_t depth_ = 0;
  std::optional<LoadError> fault_;
};

}  // namespace

nlohmann::json JsonFile::Read(const std::filesystem::path& path, const std::string& displayName) {
  // A named pipe or a device would hold the game at the open or the read, for ever if nothing writes.
  std::error_code error;
  if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
    throw LoadError(displayName, "", "is not a regular file: expected a JSON file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(displayName, "", "cannot be opened for reading");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), displayName);
}

nlohmann::json JsonFile::Parse(const std::string& text, const std::string& displayName) {
  TextCheck check(text, displayName);
  if (!nlohmann::json::sax_parse(text, &check)) throw check.Fault().value();
  return nlohmann::json::parse(text);
}

}  // namespace platform
