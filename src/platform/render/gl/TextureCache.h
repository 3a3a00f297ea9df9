#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

class World;

// Sprite images as GL textures, each read once from sprites/<name>.png in the
// world's asset folders. No name, or a file that is missing or unreadable
// (logged once), gives the plain white texture, so the element shows its
// colour alone.
class TextureCache {
 public:
  // Needs a current GL context.
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  [[nodiscard]] unsigned Sprite(World& world, std::string_view name);
  [[nodiscard]] unsigned White() const noexcept { return white_; }

  // A texture of width x height RGBA pixels, the first row at v = 0; linear filtering.
  [[nodiscard]] static unsigned Upload(int width, int height, const unsigned char* rgba);
  // The same from one byte a pixel, read as white whose alpha is that byte:
  // a quarter of the memory for what only has coverage, such as glyphs.
  [[nodiscard]] static unsigned UploadCoverage(int width, int height, const unsigned char* coverage);

 private:
  unsigned Load(World& world, std::string_view name);

  unsigned white_ = 0;
  std::map<std::string, unsigned, std::less<>> sprites_;
};

}  // namespace platform
