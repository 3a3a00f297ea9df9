/*
 * Owns an ImGui context with its OpenGL 3 back end and, when there is a window, the SDL2 back end
 * and that window's event filter. A frame goes BeginFrame, the panels' own ImGui calls, then
 * EndFrame, which draws them. ImGui works on one current context, so this one is made current
 * before each use. Events reach ImGui through the filter, whose answer tells whether ImGui wants
 * them.
 */
#include "platform/debug/GuiContext.h"

#include <algorithm>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/render/RenderError.h"
#include "platform/render/Window.h"

namespace platform {
namespace {

// ImGui's built-in font is drawn for this size.
constexpr float kFontPixels = 13.0f;

}  // namespace

GuiContext::GuiContext(float scale) : GuiContext(scale, nullptr) {}

// In window units: SDL scales them to a high-density display's pixels.
GuiContext::GuiContext(Window& window) : GuiContext(1.0f, &window) {}

GuiContext::GuiContext(float scale, Window* window) : context_(ImGui::CreateContext()), window_(window) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Where the panels were left is not worth a file in the working folder.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImFontConfig font;
  // ScaleAllSizes below leaves the font alone, so it is scaled here: a scale of 2 gives 26 pixels.
  font.SizePixels = kFontPixels * scale;
  io.Fonts->AddFontDefault(&font);
  ImGui::StyleColorsDark();
  ImGui::GetStyle().ScaleAllSizes(scale);
  if (window_ != nullptr && !ImGui_ImplSDL2_InitForOpenGL(window_->Handle(), window_->GlContext())) {
    ImGui::DestroyContext(context_);
    throw RenderError("the debug inspector could not read the window's input (ImGui's SDL2 back end)");
  }
  // A constructor that throws gets no destructor call, so each failure undoes by hand what was set
  // up before it.
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    if (window_ != nullptr) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
    throw RenderError(
        "the debug inspector could not start drawing (ImGui's OpenGL 3 back end could not load GL 3 through "
        "libGL.so.1)");
  }
  // Set last, so no event reaches ImGui before both back ends are ready. The lambda holds this,
  // which is why the destructor clears the filter first.
  if (window_ != nullptr) window_->SetEventFilter([this](const SDL_Event& event) { return Takes(event); });
}

GuiContext::~GuiContext() {
  ImGui::SetCurrentContext(context_);
  if (window_ != nullptr) window_->SetEventFilter(nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  if (window_ != nullptr) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

bool GuiContext::Takes(const SDL_Event& event) const {
  if (!listening_) return false;
  // F1 never reaches ImGui, so it is not taken even while a text box has the keyboard.
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.scancode == SDL_SCANCODE_F1) {
    return false;
  }
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDL2_ProcessEvent(&event);
  // ImGui works out these flags in NewFrame, so the answer reflects the latest frame begun, not
  // this event.
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

void GuiContext::BeginFrame(glm::ivec2 size, float seconds) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  ImGui_ImplOpenGL3_NewFrame();
  if (window_ != nullptr) {
    // The SDL2 back end sets the display size and the frame time itself, so both arguments count
    // only without a window.
    ImGui_ImplSDL2_NewFrame();
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    // ImGui refuses a frame of no time.
    io.DeltaTime = std::max(seconds, 1e-4f);
  }
  ImGui::NewFrame();
}

void GuiContext::EndFrame() {
  ImGui::SetCurrentContext(context_);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace platform
