/*
 * Ties Dear ImGui's global context to one window for as long as the overlay lives. Construction
 * attaches the SDL2 and OpenGL3 backends and starts feeding them window events, Draw runs one
 * panel frame through both, and destruction undoes the steps in reverse.
 */
#include "engine/render/ui2d/overlay.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/render/render_error.h"
#include "engine/render/window/gl_functions.h"
#include "engine/render/window/window.h"

namespace engine {

Overlay::Overlay(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // panels do not leave files behind
    ImGui::StyleColorsDark();
    // Each failed step undoes the ones before it, since the destructor does not run when a
    // constructor throws.
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.NativeWindow()), window.NativeContext())) {
        ImGui::DestroyContext();
        throw RenderError("The overlay cannot attach to the window");
    }
    if (!ImGui_ImplOpenGL3_Init(window.IsEmbeddedGl() ? "#version 300 es" : "#version 330 core")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        throw RenderError("The overlay cannot set up its GL renderer");
    }
    listener_id_ = window.AddEventListener(
        [](const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); });
}

Overlay::~Overlay() {
    // Goes first, so that no window event reaches a backend that is already shut down.
    window_.RemoveEventListener(listener_id_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void Overlay::Draw(const std::function<void()>& build_panels) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (build_panels) build_panels();
    ImGui::Render();
    // Framebuffer 0 is the window itself; an earlier pass may have left an offscreen target bound.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, window_.DrawableWidth(), window_.DrawableHeight());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool Overlay::WantsInput() const {
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantCaptureMouse || io.WantCaptureKeyboard;
}

}  // namespace engine
