#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// A linked vertex and fragment shader. The sources are written without a
// version line in the subset of GLSL that `#version 330 core` and
// `#version 300 es` share; the line for the current context is put in front,
// so the same text runs on desktops and phones.
class ShaderProgram {
 public:
  // Needs a current GL context; throws RenderError with the compiler's log.
  ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  void Set(std::string_view uniform, float value);
  void Set(std::string_view uniform, int value);
  void Set(std::string_view uniform, glm::vec2 value);
  void Set(std::string_view uniform, glm::vec3 value);
  void Set(std::string_view uniform, glm::vec4 value);
  void Set(std::string_view uniform, const glm::mat4& value);

 private:
  [[nodiscard]] int Location(std::string_view uniform);

  unsigned program_ = 0;
  std::map<std::string, int, std::less<>> locations_;
};

}  // namespace platform
