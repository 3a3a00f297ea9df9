/*
 * Owns a depth-only framebuffer and sets it up for a pass from the sun. Begin leaves that
 * framebuffer and its viewport current, so the caller draws the casters next and must then restore
 * its own target and viewport.
 */
#include "platform/render/gl/ShadowMap.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

ShadowMap::ShadowMap() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Depth textures filter only by nearest sample on GLES 3.0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // With no colour attachment, drawing and reading colour are both switched off; desktop GL 3.3
  // may otherwise treat the framebuffer as incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

glm::mat4 ShadowMap::Begin(glm::vec3 centre, glm::vec3 sunDirection, float reach) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  // The scissor test also clips glClear, so a leftover rectangle would leave old depth in the map.
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
  const glm::vec3 direction = glm::normalize(sunDirection);
  // A sun almost straight overhead is nearly parallel to the Y axis, which would make lookAt's
  // cross product degenerate, so Z serves as up instead.
  const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  // Left-handed like the cameras, so the same winding faces the sun.
  const glm::mat4 view = glm::lookAtLH(centre - direction * reach * 2.0f, centre, up);
  // The eye stands two reaches back and the range is four, so the centre lies halfway: with a
  // reach of 20, at 40 of 80 units.
  const glm::mat4 projection = glm::orthoLH_NO(-reach, reach, -reach, reach, 0.0f, DepthRange(reach));
  return projection * view;
}

}  // namespace platform
