#include "platform/scene_io/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/core/LoadError.h"

namespace platform {

nlohmann::json JsonFile::Read(const std::filesystem::path& path, const std::string& displayName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(displayName, "", "cannot be opened for reading");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), displayName);
}

nlohmann::json JsonFile::Parse(const std::string& text, const std::string& displayName) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    // The parser counts bytes; people count lines.
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < error.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw LoadError(displayName, "",
                    "is not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
  }
}

}  // namespace platform
