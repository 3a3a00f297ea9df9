/*
 * Turns the canvases' object trees into coloured, textured triangles in screen pixels.
 * DrawCanvases brackets the work with Begin and End; DrawTree resolves each element's frame and
 * passes it to DrawImage or Label, which append to one shared batch. That batch holds geometry for
 * a single texture, `texture_`, so UseTexture must be called before vertices are added: it draws
 * what is pending when the texture changes. Depth testing is off, so the order of submission alone
 * decides what lies on top.
 */
#include "platform/render/gl/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/render/RenderError.h"
#include "platform/render/gl/Font.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

glm::vec4 WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
// Segments of a whole ellipse or ring: a rim a few thousand pixels across
// strays under a pixel from true.
constexpr float kRoundSteps = 160.0f;

// The angle, in radians, that a radial fill's sweep starts from.
float RadialStart(FillOrigin origin) {
  // Angles run anticlockwise from the positive X axis with Y up, so Top is a quarter turn and
  // Bottom is minus a quarter.
  switch (origin) {
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return kPi * 0.5f;
    case FillOrigin::Left: return kPi;
    case FillOrigin::Bottom: break;
  }
  return -kPi * 0.5f;
}

// Where the ray from the rectangle's centre at `angle` leaves it.
glm::vec2 EdgePoint(glm::vec2 min, glm::vec2 max, float angle) {
  const glm::vec2 centre = (min + max) * 0.5f;
  const glm::vec2 half = (max - min) * 0.5f;
  const glm::vec2 direction(std::cos(angle), std::sin(angle));
  // The distance along the ray to the vertical edges; a ray almost parallel to them gets a huge
  // reach, so the other axis decides and nothing divides by zero.
  const float reachX = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
  const float reachY = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
  return centre + direction * std::min(reachX, reachY);
}

// The point of the ellipse of half-size `half` round the origin in the
// direction `angle`: a sweep's angles are true angles on screen, as on a rectangle.
glm::vec2 EllipsePoint(glm::vec2 half, float angle) {
  const glm::vec2 direction(std::cos(angle), std::sin(angle));
  // A flattened ellipse collapses to its centre; DrawRound also uses this for the inner edge of a
  // full ellipse, whose half-size is zero.
  if (half.x <= 0.0f || half.y <= 0.0f) return glm::vec2(0.0f);
  const glm::vec2 across = direction / half;
  // Scales the direction until it meets x²/a² + y²/b² = 1. For half-size (4, 2) at 45 degrees,
  // both coordinates come to about 1.79: 0.2 + 0.8 = 1.
  return direction / std::sqrt(glm::dot(across, across));
}

}  // namespace

UiDrawer::UiDrawer(TextureCache& textures) : textures_(textures) {}

UiDrawer::~UiDrawer() = default;

Font* UiDrawer::FontFor(World& world) {
  if (fontLooked_) return font_.get();
  // Set before the search, so a failed search or load is not repeated or logged again for each
  // label; later calls just return the null font.
  fontLooked_ = true;
  const ModuleLog log(world.GetLog(), "render");
  const auto file = Font::Find(world.GetSceneSource());
  if (!file) {
    log.Error(
        "[fonts/DejaVuSans-Bold.ttf] not in the asset folders nor installed "
        "(fonts-dejavu-core); text is not drawn");
    return nullptr;
  }
  try {
    font_ = std::make_unique<Font>(*file);
  } catch (const RenderError& error) {
    log.Error("{}; text is not drawn", error.what());
  }
  return font_.get();
}

void UiDrawer::Begin(glm::vec2 screen) {
  screen_ = screen;
  // The batch needs a texture to be drawn with from the start; white leaves vertex colours
  // unchanged.
  texture_ = textures_.White();
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  // Winding varies here: DrawRound's triangles turn with the sign of the sweep, and a frame may
  // mirror its element. Culling would drop some of them.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
  // 1 × 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiDrawer::End() {
  // Draws the last pending batch, and must do so while blending is still on.
  UseTexture(0);
  glDisable(GL_BLEND);
}

void UiDrawer::UseTexture(unsigned texture) {
  // Zero is the request to flush and never takes this shortcut.
  if (texture == texture_ && texture != 0) return;
  if (!batch_.Empty()) {
    // The pending vertices belong to the old texture, so they are drawn before `texture_` changes.
    shader_.Begin(glm::ortho(0.0f, screen_.x, 0.0f, screen_.y), texture_);
    batch_.Flush();
  }
  texture_ = texture;
}

void UiDrawer::DrawCanvases(World& world, glm::vec2 screen) {
  Begin(screen);
  for (const Canvas* canvas : EventSystem::Of(world).StackedCanvases()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    DrawTree(world, canvas->GetGameObject(), canvas->RootFrame(), canvas->GetGameObject());
  }
  End();
}

// Draws one object and then its children, each within the frame worked out for its parent.
// `canvas` is the root of this walk and stays the same all the way down.
void UiDrawer::DrawTree(World& world, const GameObject& object, const RectFrame& parentFrame,
                        const GameObject& canvas) {
  // An inactive object hides its whole subtree, whereas a disabled component further down skips
  // only itself.
  if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
  // A canvas further down draws in its own turn of the stacking order.
  if (&object != &canvas && object.GetComponent<Canvas>() != nullptr) return;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  // The canvas's own object takes the root frame as given. An object without a RectTransform draws
  // nothing itself but passes its parent's frame on, so elements below it still lay out.
  const RectFrame frame = &object == &canvas ? parentFrame : rect != nullptr ? rect->FrameIn(parentFrame) : parentFrame;
  if (rect != nullptr || &object == &canvas) {
    for (const Component* component : object.Components()) {
      if (!component->Enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(component)) {
        DrawImage(world, *image, frame);
      } else if (const auto* text = dynamic_cast<const Text*>(component)) {
        Label(world, text->text, frame, text->fontSize, text->alignment, WithAlpha(text->GetColor(), text->EffectiveAlpha()));
      }
    }
  }
  for (const Transform* child : object.GetTransform().Children()) DrawTree(world, child->GetGameObject(), frame, canvas);
}

void UiDrawer::DrawImage(World& world, const Image& image, const RectFrame& frame) {
  const float alpha = image.EffectiveAlpha();
  // Without a fill method the image is whole, whatever its fill amount says.
  const float amount = image.fillMethod == FillMethod::None ? 1.0f : image.FillAmount();
  if (alpha <= 0.0f || amount <= 0.0f) return;
  const ShapeDraw body{.image = image, .frame = frame, .amount = amount, .colour = WithAlpha(image.GetColor(), alpha)};
  if (image.outlineWidth > 0.0f && image.outlineColor.a > 0.0f) {
    // The outline goes in first as a larger solid shape, and the image then covers its middle.
    // Where the image is see-through, the outline's colour shows through it.
    UseTexture(textures_.White());
    ShapeDraw outline = body;
    outline.grow = image.outlineWidth;
    // The outline fades with its image: an outline alpha of 0.5 on an image at 0.8 is drawn at
    // 0.4.
    outline.colour = WithAlpha(image.outlineColor, image.outlineColor.a * alpha);
    outline.solid = true;
    DrawShape(outline);
  }
  UseTexture(textures_.Sprite(world, image.sprite));
  DrawShape(body);
}

// Texture coordinates are measured on the ungrown frame, so growing a shape does not stretch them.
// In a 40 by 20 frame starting at (10, 10), the local point (30, 15) gets (0.5, 0.25). A frame
// with no area gets zero instead of a division by zero.
QuadBatch::Vertex UiDrawer::ShapeVertex(const ShapeDraw& draw, glm::vec2 local, glm::vec4 colour) {
  const glm::vec2 size = draw.frame.Size();
  const glm::vec2 uv = size.x > 0.0f && size.y > 0.0f ? (local - draw.frame.min) / size : glm::vec2(0.0f);
  return {glm::vec3(draw.frame.ToScreen(local), 0.0f), uv, colour};
}

void UiDrawer::DrawShape(const ShapeDraw& draw) {
  const Image& image = draw.image;
  const bool sweeping = image.fillMethod == FillMethod::Radial && draw.amount < 1.0f;
  const float start = RadialStart(image.fillOrigin);
  // Positive sweeps run anticlockwise. A clockwise quarter from Top starts at π/2 and sweeps -π/2,
  // ending at the right.
  const float sweep = kTwoPi * draw.amount * (image.fillClockwise ? -1.0f : 1.0f);
  if (image.shape != ImageShape::Rectangle) {
    // Round shapes are cut only by a radial fill; with a horizontal or vertical fill they are
    // drawn whole.
    DrawRound(draw, sweeping ? start : 0.0f, sweeping ? sweep : kTwoPi);
  } else if (sweeping) {
    DrawRectangleSweep(draw, start, sweep);
  } else {
    DrawRectangle(draw);
  }
}

// A band between two ellipses round the frame's centre, turning `turn` radians from `from`: an ellipse's inner edge
// is its centre.
void UiDrawer::DrawRound(const ShapeDraw& draw, float from, float turn) {
  const Image& image = draw.image;
  const glm::vec2 size = draw.frame.Size();
  const glm::vec2 centre = (draw.frame.min + draw.frame.max) * 0.5f;
  const glm::vec2 outer = size * 0.5f + draw.grow;
  // A ring's outline grows inwards as well: a frame 100 wide with a ring width of 10 and a growth
  // of 2 has an inner half-width of 38 and an outer one of 52. The clamp stops a wide ring from
  // turning inside out.
  const glm::vec2 inner = image.shape == ImageShape::Ring
                              ? glm::max(size * 0.5f - image.ringWidth - draw.grow, glm::vec2(0.0f))
                              : glm::vec2(0.0f);
  // Once the inner edge has collapsed to the centre, the second triangle of each step would have
  // no area and is left out.
  const bool hollow = inner.x > 0.0f && inner.y > 0.0f;
  glm::vec4 innerColour = draw.colour;
  // Only the inner rim takes this alpha, so interpolation fades the band from its outer edge
  // inwards.
  if (!draw.solid) innerColour.a *= image.innerAlpha;
  const auto in = [&](float angle) { return ShapeVertex(draw, centre + EllipsePoint(inner, angle), innerColour); };
  const auto out = [&](float angle) { return ShapeVertex(draw, centre + EllipsePoint(outer, angle), draw.colour); };
  // Steps follow the share of the turn, about 40 for a quarter, so the rim is equally smooth at
  // each fill amount.
  const int steps = std::max(2, static_cast<int>(std::ceil(kRoundSteps * std::abs(turn) / kTwoPi)));
  for (int i = 0; i < steps; ++i) {
    const float a = from + turn * static_cast<float>(i) / static_cast<float>(steps);
    const float b = from + turn * static_cast<float>(i + 1) / static_cast<float>(steps);
    batch_.AddTriangle(in(a), out(a), out(b));
    if (hollow) batch_.AddTriangle(in(a), out(b), in(b));
  }
}

// The rectangle, grown, cut short along its fill's direction.
void UiDrawer::DrawRectangle(const ShapeDraw& draw) {
  const Image& image = draw.image;
  glm::vec2 min = draw.frame.min - draw.grow;
  glm::vec2 max = draw.frame.max + draw.grow;
  const glm::vec2 grown = max - min;
  // The filled share is taken from the grown size: a frame from 0 to 100 grown by 2 and half
  // filled from the left spans -2 to 50. A radial fill that is complete also comes here and
  // matches neither branch, so the rectangle stays whole.
  if (image.fillMethod == FillMethod::Horizontal) {
    if (image.fillOrigin == FillOrigin::Right) {
      min.x = max.x - grown.x * draw.amount;
    } else {
      max.x = min.x + grown.x * draw.amount;
    }
  } else if (image.fillMethod == FillMethod::Vertical) {
    if (image.fillOrigin == FillOrigin::Top) {
      min.y = max.y - grown.y * draw.amount;
    } else {
      max.y = min.y + grown.y * draw.amount;
    }
  }
  const auto corner = [&](glm::vec2 local) { return ShapeVertex(draw, local, draw.colour); };
  batch_.AddTriangle(corner(min), corner({min.x, max.y}), corner(max));
  batch_.AddTriangle(corner(min), corner(max), corner({max.x, min.y}));
}

// A fan from the centre, its rim on the rectangle's edges; the corners the
// sweep passes are rim points of their own so the edges stay straight.
void UiDrawer::DrawRectangleSweep(const ShapeDraw& draw, float start, float sweep) {
  const glm::vec2 min = draw.frame.min - draw.grow;
  const glm::vec2 max = draw.frame.max + draw.grow;
  const glm::vec2 centre = (min + max) * 0.5f;
  std::vector<float> angles;
  constexpr int kSteps = 64;
  for (int i = 0; i <= kSteps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / kSteps);
  for (const glm::vec2 corner : {min, glm::vec2(max.x, min.y), max, glm::vec2(min.x, max.y)}) {
    float angle = std::atan2(corner.y - centre.y, corner.x - centre.x);
    // The corner's angle within the sweep's turn, if the sweep reaches it.
    float offset = std::fmod((angle - start) * (sweep < 0.0f ? -1.0f : 1.0f) + 2.0f * kTwoPi, kTwoPi);
    if (offset < std::abs(sweep)) angles.push_back(start + offset * (sweep < 0.0f ? -1.0f : 1.0f));
  }
  // Corners were appended after the even steps, and neighbours in the list become triangles, so
  // they must be in order. Ascending order suits clockwise sweeps too, as the same area is
  // covered.
  std::sort(angles.begin(), angles.end());
  const auto rim = [&](float angle) { return ShapeVertex(draw, EdgePoint(min, max, angle), draw.colour); };
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    batch_.AddTriangle(ShapeVertex(draw, centre, draw.colour), rim(angles[i]), rim(angles[i + 1]));
  }
}

// Font metrics are in screen pixels and the frame is in local units, so metrics are divided by
// `scale` to place lines, while glyphs are laid out in pixels from the pen.
void UiDrawer::Label(World& world, std::string_view text, const RectFrame& frame, float fontSize,
                     TextAlignment alignment, glm::vec4 colour) {
  if (text.empty() || colour.a <= 0.0f) return;
  Font* font = FontFor(world);
  if (font == nullptr) return;
  // Pixels per local unit along each of the frame's axes on the screen.
  const glm::vec2 axisX(frame.toScreen[0]);
  const glm::vec2 axisY(frame.toScreen[1]);
  const float scale = glm::length(axisX);
  // Glyphs are requested at their final size on screen: a font size of 24 at 1.5 pixels per unit
  // asks for 36.
  const int pixels = static_cast<int>(std::lround(fontSize * scale));
  // A frame squashed to nothing along X ends here, before `scale` is used as a divisor.
  if (pixels < 1 || scale <= 0.0f) return;
  const glm::vec2 right = axisX / scale;
  const glm::vec2 up = glm::length(axisY) > 0.0f ? axisY / glm::length(axisY) : glm::vec2(0, 1);

  const std::vector<TextLine> lines = font->Layout(text, pixels);
  // Must precede the quads below, so that text added earlier with another atlas is drawn with its
  // own.
  UseTexture(font->AtlasTexture(pixels));
  const float lineHeight = font->LineHeight(pixels) / scale;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The alignment's value counts row by row from the top left, three to a row: 5 is column 2, row
  // 1, which is right-aligned and vertically centred.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  // Local Y points up, so the block hangs down from `top`. Centring a block 40 high in a frame
  // from 0 to 100 puts its top at 70.
  const float top = row == 0 ? frame.max.y : row == 1 ? (frame.min.y + frame.max.y + blockHeight) * 0.5f : frame.min.y + blockHeight;
  float baseline = top - font->Ascent(pixels) / scale;
  for (const TextLine& line : lines) {
    const float width = line.width / scale;
    const float left = column == 0 ? frame.min.x : column == 1 ? (frame.min.x + frame.max.x - width) * 0.5f : frame.max.x - width;
    glm::vec2 pen = frame.ToScreen({left, baseline});
    // On an upright label the pen starts on a whole pixel, so glyphs drawn
    // at their baked size land on the atlas's pixels one to one.
    if (std::abs(right.y) < 1e-4f) pen = glm::round(pen);
    for (const PlacedGlyph& glyph : line.glyphs) {
      // Glyph Y counts downwards from the baseline, hence the minus. Following the frame's axes
      // lets a rotated label turn with its element.
      const auto at = [&](float x, float y) { return glm::vec3(pen + right * x - up * y, 0.0f); };
      batch_.AddQuad({at(glyph.min.x, glyph.max.y), at(glyph.min.x, glyph.min.y), at(glyph.max.x, glyph.min.y),
                      at(glyph.max.x, glyph.max.y)},
                     {glm::vec2(glyph.uvMin.x, glyph.uvMax.y), glyph.uvMin, glm::vec2(glyph.uvMax.x, glyph.uvMin.y),
                      glyph.uvMax},
                     colour);
    }
    baseline -= lineHeight;
  }
}

}  // namespace platform
