#pragma once

#include <memory>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl/BatchShader.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/ui/RectFrame.h"
#include "platform/ui/Text.h"

namespace platform {

class Font;
class GameObject;
class Image;
class TextureCache;
class World;

// Draws the screen-space interface over the world: canvases in their stacking
// order (EventSystem::StackedCanvases), and in each the elements depth first,
// a parent before its children and earlier siblings before later ones, as
// they stack for the pointer. Images show their colour, their sprite and the
// part their fill reveals, in their shape and over their outline; labels are
// laid out with the Font. Alpha is the
// element's colour alpha times every canvas group above it.
class UiDrawer {
 public:
  // Needs a current GL context.
  explicit UiDrawer(TextureCache& textures);
  ~UiDrawer();

  // The font, found on first use in the world's asset folders or the
  // system's; without one, text is skipped (logged once).
  void DrawCanvases(World& world, glm::vec2 screen);

 private:
  // Screen pixels (origin bottom-left) over the whole framebuffer bound now.
  void Begin(glm::vec2 screen);
  // A label in `frame`: `fontSize` in the frame's local units.
  void Label(World& world, std::string_view text, const RectFrame& frame, float fontSize, TextAlignment alignment,
             glm::vec4 colour);
  void End();
  void DrawTree(World& world, const GameObject& object, const RectFrame& parentFrame, const GameObject& canvas);
  // One pass over an image's shape: the shape itself, or its outline, grown by `grow` local units on every side and
  // drawn `solid`, without the shape's fade to its inner edge.
  struct ShapeDraw {
    const Image& image;
    const RectFrame& frame;
    float amount = 1.0f;
    glm::vec4 colour{1.0f};
    float grow = 0.0f;
    bool solid = false;
  };
  void DrawImage(World& world, const Image& image, const RectFrame& frame);
  void DrawShape(const ShapeDraw& draw);
  void DrawRound(const ShapeDraw& draw, float from, float turn);
  void DrawRectangle(const ShapeDraw& draw);
  void DrawRectangleSweep(const ShapeDraw& draw, float start, float sweep);
  [[nodiscard]] static QuadBatch::Vertex ShapeVertex(const ShapeDraw& draw, glm::vec2 local, glm::vec4 colour);
  void UseTexture(unsigned texture);
  [[nodiscard]] Font* FontFor(World& world);

  TextureCache& textures_;
  BatchShader shader_;
  QuadBatch batch_;
  glm::vec2 screen_{1.0f};
  unsigned texture_ = 0;
  std::unique_ptr<Font> font_;
  bool fontLooked_ = false;
};

}  // namespace platform
