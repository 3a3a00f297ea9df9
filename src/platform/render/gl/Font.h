#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

class SceneSource;

// One glyph to draw: its rectangle in pixels from the pen's start (x right, y
// down from the baseline) and in the atlas texture.
struct PlacedGlyph {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

// A line of text laid out at one pixel size.
struct TextLine {
  std::vector<PlacedGlyph> glyphs;
  float width = 0.0f;
};

// The game's typeface, DejaVu Sans Bold, read with stb_truetype. Each pixel
// size a label needs gets an atlas of its own, baked the first time it is
// drawn, so text is crisp at every size rather than scaled from one bake.
// Characters are Latin-1; others show as '?'.
class Font {
 public:
  // fonts/DejaVuSans-Bold.ttf in the asset folders, else where Debian's
  // fonts-dejavu-core puts it; empty when neither has it.
  [[nodiscard]] static std::optional<std::filesystem::path> Find(const SceneSource* assets);

  // Throws RenderError when the file cannot be read as a font.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Each line of `text` (split at '\n') at `pixels` high, and the atlas
  // texture its glyphs come from. Needs a current GL context.
  [[nodiscard]] std::vector<TextLine> Layout(std::string_view text, int pixels);
  [[nodiscard]] unsigned AtlasTexture(int pixels);
  // The distance from one baseline to the next, and from the top of a line to
  // its baseline, in pixels.
  [[nodiscard]] float LineHeight(int pixels) const noexcept;
  [[nodiscard]] float Ascent(int pixels) const noexcept;

 private:
  struct Atlas;
  Atlas& AtSize(int pixels);

  std::vector<unsigned char> bytes_;
  struct Info;
  std::unique_ptr<Info> info_;
  std::map<int, std::unique_ptr<Atlas>> atlases_;
};

}  // namespace platform
