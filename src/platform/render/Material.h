#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

namespace platform {

// How a surface is drawn: the shader that draws it, a colour, and named float
// parameters the shader reads (the circle fade's "dilation": -1 open, 1
// covered). A material resource is shared by everything that names it, so a
// change to it shows on every user; a renderer that must change alone takes a
// copy of its own (MeshRenderer::OwnMaterial).
class Material {
 public:
  // The shaders the drawing code provides: "flat" (lit by the sun and the
  // ambient light, the game's look), "unlit" (the colour as it is) and
  // "circle_fade" (a full-screen wipe from the dilation parameter).
  static constexpr std::array<std::string_view, 3> kShaders = {"flat", "unlit", "circle_fade"};

  Material() = default;
  Material(std::string name, std::string shader, Color color)
      : name_(std::move(name)), shader_(std::move(shader)), color_(color) {}

  // The resource name it was loaded as ("red"); a copy keeps its original's.
  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  [[nodiscard]] const std::string& Shader() const noexcept { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }
  [[nodiscard]] Color GetColor() const noexcept { return color_; }
  void SetColor(Color color) noexcept { color_ = color; }

  // 0 for a parameter never set.
  [[nodiscard]] float GetFloat(std::string_view parameter) const noexcept;
  void SetFloat(std::string_view parameter, float value);
  [[nodiscard]] bool HasFloat(std::string_view parameter) const noexcept { return floats_.contains(parameter); }
  [[nodiscard]] const std::map<std::string, float, std::less<>>& Floats() const noexcept { return floats_; }

 private:
  std::string name_;
  std::string shader_ = "flat";
  Color color_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace platform
