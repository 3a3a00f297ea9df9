#include "platform/render/gl/Font.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include <epoxy/gl.h>
#include <stb_truetype.h>

#include "platform/core/SceneSource.h"
#include "platform/render/RenderError.h"
#include "platform/render/gl/TextureCache.h"

namespace platform {
namespace {

constexpr const char* kAssetFont = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kFirstCharacter = 32;
constexpr int kCharacterCount = 256 - kFirstCharacter;

// Latin-1 code points of UTF-8 text; anything else becomes '?'.
std::vector<int> CodePoints(std::string_view text) {
  std::vector<int> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int point = '?';
    std::size_t length = 1;
    if (lead < 0x80) {
      point = lead;
    } else if ((lead & 0xE0) == 0xC0 && i + 1 < text.size()) {
      point = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
    }
    if (point < kFirstCharacter || point >= kFirstCharacter + kCharacterCount) point = '?';
    points.push_back(point);
    i += length;
  }
  return points;
}

}  // namespace

struct Font::Info {
  stbtt_fontinfo font{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
};

struct Font::Atlas {
  int width = 0;
  int height = 0;
  unsigned texture = 0;
  std::array<stbtt_packedchar, kCharacterCount> characters{};
};

std::optional<std::filesystem::path> Font::Find(const SceneSource* assets) {
  if (assets != nullptr) {
    if (auto found = assets->FindAsset(kAssetFont)) return found;
  }
  std::error_code error;
  if (std::filesystem::is_regular_file(kSystemFont, error)) return std::filesystem::path(kSystemFont);
  return std::nullopt;
}

Font::Font(const std::filesystem::path& file) : info_(std::make_unique<Info>()) {
  std::ifstream in(file, std::ios::binary);
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = bytes_.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
  if (offset < 0 || stbtt_InitFont(&info_->font, bytes_.data(), offset) == 0) {
    throw RenderError(file.string() + ": cannot be read as a TrueType font");
  }
  stbtt_GetFontVMetrics(&info_->font, &info_->ascent, &info_->descent, &info_->lineGap);
}

Font::~Font() {
  for (const auto& [size, atlas] : atlases_) glDeleteTextures(1, &atlas->texture);
}

float Font::LineHeight(int pixels) const noexcept {
  const float scale = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(pixels));
  return static_cast<float>(info_->ascent - info_->descent + info_->lineGap) * scale;
}

float Font::Ascent(int pixels) const noexcept {
  return static_cast<float>(info_->ascent) * stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(pixels));
}

Font::Atlas& Font::AtSize(int pixels) {
  if (const auto found = atlases_.find(pixels); found != atlases_.end()) return *found->second;
  auto atlas = std::make_unique<Atlas>();
  // Start from a square that usually fits the glyphs and grow it until they do.
  int side = 128;
  while (side < pixels * 16) side *= 2;
  std::vector<unsigned char> coverage;
  for (;; side *= 2) {
    coverage.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, coverage.data(), side, side, 0, 1, nullptr);
    const int packed = stbtt_PackFontRange(&pack, bytes_.data(), 0, static_cast<float>(pixels), kFirstCharacter,
                                           kCharacterCount, atlas->characters.data());
    stbtt_PackEnd(&pack);
    if (packed != 0 || side >= 8192) break;
  }
  // White glyphs whose alpha is their coverage, so labels draw with the same
  // program and tint as images.
  std::vector<unsigned char> rgba(coverage.size() * 4, 255);
  for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  atlas->width = side;
  atlas->height = side;
  atlas->texture = TextureCache::Upload(side, side, rgba.data());
  return *atlases_.emplace(pixels, std::move(atlas)).first->second;
}

unsigned Font::AtlasTexture(int pixels) { return AtSize(pixels).texture; }

std::vector<TextLine> Font::Layout(std::string_view text, int pixels) {
  Atlas& atlas = AtSize(pixels);
  std::vector<TextLine> lines(1);
  float x = 0.0f;
  float y = 0.0f;
  for (const int point : CodePoints(text)) {
    if (point == '\n') {
      lines.back().width = x;
      lines.emplace_back();
      x = 0.0f;
      continue;
    }
    stbtt_aligned_quad quad;
    stbtt_GetPackedQuad(atlas.characters.data(), atlas.width, atlas.height, point - kFirstCharacter, &x, &y, &quad, 1);
    lines.back().glyphs.push_back(
        PlacedGlyph{{quad.x0, quad.y0}, {quad.x1, quad.y1}, {quad.s0, quad.t0}, {quad.s1, quad.t1}});
  }
  lines.back().width = x;
  return lines;
}

}  // namespace platform
