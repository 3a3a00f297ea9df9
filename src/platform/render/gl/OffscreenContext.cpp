/*
 * Brings up EGL without a window and leaves a GL context current on the calling thread. The
 * constructor runs in the order EGL demands: find the platform, initialise its display, choose the
 * API, create the context, bind it. A step that cannot be done without ends in a RenderError,
 * mostly through Fail, which adds EGL's own error code.
 */
#include "platform/render/gl/OffscreenContext.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <epoxy/egl.h>

#include "platform/render/RenderError.h"

namespace platform {
namespace {

// Call straight after the failing EGL call: eglGetError reports on the latest call only, so
// another one in between would replace the code.
[[noreturn]] void Fail(const std::string& step) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  throw RenderError("offscreen drawing: " + step + " failed (EGL error " + code +
                    "); Mesa's EGL with its surfaceless platform is needed (libegl1-mesa-dev, libgl1-mesa-dri)");
}

// The list may be null, which is what eglQueryString returns on failure; that counts as not having
// the extension.
bool HasExtension(const char* list, const char* name) {
  return list != nullptr && std::strstr(list, name) != nullptr;
}

}  // namespace

OffscreenContext::OffscreenContext() {
  // Asking with no display yields the client extensions, which can be read before any display
  // exists.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    throw RenderError("offscreen drawing: this EGL has no EGL_MESA_platform_surfaceless; Mesa's EGL is needed "
                      "(libegl1-mesa-dev, libgl1-mesa-dri)");
  }
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) Fail("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)");
  if (eglInitialize(display, nullptr, nullptr) == EGL_FALSE) Fail("eglInitialize");
  display_ = display;
  // eglCreateContext makes a context for the API bound on this thread, which is OpenGL ES until
  // this call changes it.
  if (eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) Fail("eglBindAPI(EGL_OPENGL_API)");
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // The surfaceless platform may offer no config at all; a context without
  // one is allowed there (EGL_KHR_no_config_context).
  if (eglChooseConfig(display, configAttributes, &config, 1, &configs) == EGL_FALSE || configs == 0) config = nullptr;
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) Fail("eglCreateContext (GL 3.3 core)");
  context_ = context;
  MakeCurrent();
}

OffscreenContext::~OffscreenContext() {
  // Released first because EGL puts off destroying a context while it is current. Afterwards this
  // thread has no current context.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  // The display stays initialised: EGL hands every caller the same one, and
  // terminating it would end any other context still drawing.
  eglDestroyContext(display_, context_);
}

void OffscreenContext::MakeCurrent() const {
  // No draw or read surface is given, so a framebuffer object must be bound before anything is
  // drawn.
  if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_FALSE) Fail("eglMakeCurrent");
}

}  // namespace platform
