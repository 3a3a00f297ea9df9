/*
 * Loads sprite images on demand and keeps their GL textures by name until the cache is destroyed.
 * Sprite answers from the map or calls Load, which finds the file, decodes it and hands the pixels
 * to Upload. Each failure in Load falls back to the shared white texture made in the constructor.
 * Textures from the static upload functions called directly are not recorded here, so their
 * callers own them.
 */
#include "platform/render/gl/TextureCache.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include "platform/core/SceneSource.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"

namespace platform {

TextureCache::TextureCache() {
  constexpr unsigned char kWhite[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, kWhite);
}

TextureCache::~TextureCache() {
  glDeleteTextures(1, &white_);
  for (const auto& [name, texture] : sprites_) {
    // Failed sprites are stored under the white texture's name, which is already deleted above.
    if (texture != white_) glDeleteTextures(1, &texture);
  }
}

unsigned TextureCache::Sprite(World& world, std::string_view name) {
  if (name.empty()) return white_;
  if (const auto found = sprites_.find(name); found != sprites_.end()) return found->second;
  const unsigned texture = Load(world, name);
  // Failures are stored as well, so a missing file is searched for and logged once rather than on
  // every draw.
  sprites_.emplace(std::string(name), texture);
  return texture;
}

namespace {

// Leaves the new texture bound, which UploadCoverage relies on when it sets the swizzle
// afterwards.
unsigned UploadPixels(int width, int height, GLint internalFormat, GLenum format, const unsigned char* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are tightly packed. With the default alignment of 4, a one-byte image 5 pixels wide would
  // be read as 8 bytes a row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  // GL's default minifying filter needs mipmaps; none are made here, so without this the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

unsigned TextureCache::Upload(int width, int height, const unsigned char* rgba) {
  return UploadPixels(width, height, GL_RGBA8, GL_RGBA, rgba);
}

unsigned TextureCache::UploadCoverage(int width, int height, const unsigned char* coverage) {
  const unsigned texture = UploadPixels(width, height, GL_R8, GL_RED, coverage);
  // One parameter a channel: GLES 3 has no swizzle of all four at once.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  return texture;
}

unsigned TextureCache::Load(World& world, std::string_view name) {
  const ModuleLog log(world.GetLog(), "render");
  const std::string relative = "sprites/" + std::string(name) + ".png";
  const SceneSource* source = world.GetSceneSource();
  const auto path = source != nullptr ? source->FindAsset(relative) : std::nullopt;
  if (!path) {
    log.Warn("[{}] no such file in the asset folders; sprite '{}' draws as its colour alone", relative, name);
    return white_;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // Textures count rows from the bottom, as the screen does.
  stbi_set_flip_vertically_on_load(1);
  // The final 4 makes stb_image deliver RGBA whatever the file holds, matching what Upload reads;
  // `channels` gets the file's own count and is not used.
  unsigned char* pixels = stbi_load(path->c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    log.Warn("[{}] cannot be read ({}); sprite '{}' draws as its colour alone", path->string(), stbi_failure_reason(),
             name);
    return white_;
  }
  const unsigned texture = Upload(width, height, pixels);
  stbi_image_free(pixels);
  return texture;
}

}  // namespace platform
