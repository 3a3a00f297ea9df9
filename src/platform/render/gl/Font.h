#pragma once

#include <cstddef>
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

// The game's typeface, DejaVu Sans Bold, read with stb_truetype. Glyphs are
// baked at a few sizes, each half as large again as the one before, and a
// label is drawn from the smallest bake at least as large as it, scaled down
// by at most that step: small enough a step for linear filtering to keep
// edges crisp, and few enough atlases that a label whose size is tweened every
// frame bakes nothing new after the first few. Sizes beyond the largest bake
// are scaled up from it. Characters are Latin-1; others show as '?'.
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

  // The size of the bake that text of `pixels` is drawn from.
  [[nodiscard]] static int BakedSize(int pixels) noexcept;
  // The atlases baked so far, and the bytes of their textures.
  [[nodiscard]] std::size_t AtlasCount() const noexcept { return atlases_.size(); }
  [[nodiscard]] std::size_t AtlasBytes() const noexcept;

 private:
  struct Atlas;
  Atlas& Baked(int pixels);

  std::vector<unsigned char> bytes_;
  struct Info;
  std::unique_ptr<Info> info_;
  std::map<int, std::unique_ptr<Atlas>> atlases_;  // by baked size
};

}  // namespace platform
