/*
 * Builds GLSL programs and sets their uniforms. The constructor compiles both stages through
 * Compile, which prefixes the version line, then links them; a compile or link failure throws with
 * the driver's log. Each Set finds its uniform through Location, which asks GL once per name and
 * then answers from a map. glUniform calls write to the program in use, so Use must come before
 * Set.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/RenderError.h"

namespace platform {
namespace {

// Must stay the very first text of the source, since GLSL allows only comments and white space
// before #version. GLES fragment shaders have no default float precision, hence the extra line
// there.
std::string VersionLine() {
  return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
  const std::string source = VersionLine() + std::string(body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the buffer non-empty and zero-terminated even when the driver reports a
  // log length of 0.
  std::vector<char> log(static_cast<std::size_t>(length) + 1);
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  glDeleteShader(shader);
  throw RenderError("shader '" + std::string(name) + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    ") does not compile: " + log.data());
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion and go when the program does, so nothing else
  // has to keep their names.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return;
  GLint length = 0;
  glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(length) + 1);
  glGetProgramInfoLog(program_, length, nullptr, log.data());
  // A constructor that throws gets no destructor call, so the program is released here, after its
  // log has been read.
  glDeleteProgram(program_);
  throw RenderError("shader '" + std::string(name) + "' does not link: " + log.data());
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(std::string_view uniform) {
  if (const auto found = locations_.find(uniform); found != locations_.end()) return found->second;
  const int location = glGetUniformLocation(program_, std::string(uniform).c_str());
  // A location of -1, for a name the linker dropped or never saw, is cached too; glUniform calls
  // silently ignore it.
  locations_.emplace(std::string(uniform), location);
  return location;
}

void ShaderProgram::Set(std::string_view uniform, float value) { glUniform1f(Location(uniform), value); }
void ShaderProgram::Set(std::string_view uniform, int value) { glUniform1i(Location(uniform), value); }
void ShaderProgram::Set(std::string_view uniform, glm::vec2 value) { glUniform2fv(Location(uniform), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(std::string_view uniform, glm::vec3 value) { glUniform3fv(Location(uniform), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(std::string_view uniform, glm::vec4 value) { glUniform4fv(Location(uniform), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(std::string_view uniform, const glm::mat4& value) {
  // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace platform
