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
// Pixel heights glyphs are baked at, each 1.5 times the one before, through
// 64 and 96, the sizes most of the interface's labels come out at.
constexpr std::array<int, 9> kBakedSizes{9, 13, 19, 28, 43, 64, 96, 144, 216};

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

int Font::BakedSize(int pixels) noexcept {
  for (const int size : kBakedSizes) {
    if (size >= pixels) return size;
  }
  return kBakedSizes.back();
}

std::size_t Font::AtlasBytes() const noexcept {
  std::size_t bytes = 0;
  for (const auto& [size, atlas] : atlases_) {
    bytes += static_cast<std::size_t>(atlas->width) * static_cast<std::size_t>(atlas->height);
  }
  return bytes;
}

Font::Atlas& Font::Baked(int pixels) {
  const int size = BakedSize(pixels);
  if (const auto found = atlases_.find(size); found != atlases_.end()) return *found->second;
  auto atlas = std::make_unique<Atlas>();
  // Start from a square that usually fits the glyphs (about 11 by 11 glyphs
  // of the size, the side a multiple of 64) and grow it by a quarter until
  // they do: doubling would leave most of a large atlas empty.
  auto multipleOf64 = [](int side) { return (side + 63) / 64 * 64; };
  int side = multipleOf64(size * 11);
  std::vector<unsigned char> coverage;
  for (;; side = multipleOf64(side + side / 4)) {
    coverage.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, coverage.data(), side, side, 0, 1, nullptr);
    const int packed = stbtt_PackFontRange(&pack, bytes_.data(), 0, static_cast<float>(size), kFirstCharacter,
                                           kCharacterCount, atlas->characters.data());
    stbtt_PackEnd(&pack);
    if (packed != 0 || side >= 8192) break;
  }
  atlas->width = side;
  atlas->height = side;
  // White glyphs whose alpha is their coverage, so labels draw with the same
  // program and tint as images.
  atlas->texture = TextureCache::UploadCoverage(side, side, coverage.data());
  return *atlases_.emplace(size, std::move(atlas)).first->second;
}

unsigned Font::AtlasTexture(int pixels) { return Baked(pixels).texture; }

std::vector<TextLine> Font::Layout(std::string_view text, int pixels) {
  Atlas& atlas = Baked(pixels);
  const int size = BakedSize(pixels);
  // Drawn at its baked size, a glyph's corners snap to whole pixels; scaled,
  // they stay where the scale puts them.
  const bool atBakedSize = size == pixels;
  const float scale = static_cast<float>(pixels) / static_cast<float>(size);
  std::vector<TextLine> lines(1);
  float x = 0.0f;
  float y = 0.0f;
  for (const int point : CodePoints(text)) {
    if (point == '\n') {
      lines.back().width = x * scale;
      lines.emplace_back();
      x = 0.0f;
      continue;
    }
    stbtt_aligned_quad quad;
    stbtt_GetPackedQuad(atlas.characters.data(), atlas.width, atlas.height, point - kFirstCharacter, &x, &y, &quad,
                        atBakedSize ? 1 : 0);
    lines.back().glyphs.push_back(PlacedGlyph{{quad.x0 * scale, quad.y0 * scale},
                                              {quad.x1 * scale, quad.y1 * scale},
                                              {quad.s0, quad.t0},
                                              {quad.s1, quad.t1}});
  }
  lines.back().width = x * scale;
  return lines;
}

}  // namespace platform
