/*
 * Opens an SDL window with a GL context, feeds its events to listeners and shows or reads back
 * what was drawn. The constructor goes from video system to window, context and GL functions, each
 * step needing the one before, and the destructor undoes them in reverse. The GL calls here act on
 * whichever context is current, which is this window's once it has been built.
 */
#include "engine/render/window/window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_error.h"
#include "engine/render/window/gl_functions.h"

namespace engine {
namespace {

SDL_Window* AsSdl(void* window) { return static_cast<SDL_Window*>(window); }

void* GetGlAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

// Desktop GL 3.3 core first; phones and some drivers only give GLES 3.0.
SDL_GLContext CreateContext(SDL_Window* window, bool& embedded) {
    // These attributes are global SDL state, read by the next context creation, so they must be
    // set before it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        embedded = false;
        return context;
    }
    // All three are set again because the failed attempt left its values behind: a leftover minor
    // version of 3 would ask for GLES 3.3 rather than 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    embedded = true;
    return SDL_GL_CreateContext(window);
}

}  // namespace

Window::Window(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw RenderError(std::string("Cannot start the video system: ") + SDL_GetError());
    }
    // SDL chooses the window's pixel format from these when it creates the window, so setting them
    // later would not change it.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    // A constructor that throws never reaches the destructor, so from here on each failure undoes
    // the earlier steps itself.
    if (window == nullptr) {
        // Copied first, because the cleanup calls may replace SDL's error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("Cannot open a " + std::to_string(settings.width) + "x" +
                          std::to_string(settings.height) + " window: " + reason);
    }
    bool embedded = false;
    SDL_GLContext context = CreateContext(window, embedded);
    if (context == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("Cannot make a GL 3.3 or GLES 3.0 context: " + reason);
    }
    // Needs the context that SDL has just made current. The result is the name of a function that
    // was not found, or null when loading succeeded.
    if (const char* missing = gl::Load(GetGlAddress)) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError(std::string("The GL driver lacks ") + missing);
    }
    window_ = window;
    context_ = context;
    gl::SetEmbedded(embedded);
    gl::BeginContext();
    SetVsync(settings.vsync);
    Log::Info(std::string("Render context: ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
}

Window::~Window() {
    // Comes before the context is deleted, so that GL objects destroyed later can tell through
    // gl::ContextAlive that their names are dead.
    gl::EndContext();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(AsSdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowEvents Window::PollEvents() {
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Listeners see the raw event first, including the quit and resize events handled below.
        for (auto& [id, listener] : listeners_) listener(event);
        if (event.type == SDL_QUIT) events.quit_requested = true;
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            events.resized = true;
        }
    }
    // Read once the queue is empty, so several resizes in one poll give one flag and the final
    // size. Both values are filled in even when nothing was resized.
    events.drawable_width = DrawableWidth();
    events.drawable_height = DrawableHeight();
    return events;
}

int Window::AddEventListener(EventListener listener) {
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    listeners_.emplace_back(next_listener_id_, std::move(listener));
    return next_listener_id_++;
}

void Window::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// Takes window units, not pixels: on a display scaled by 2, a width of 1280 can give a drawable
// width of 2560.
void Window::Resize(int width, int height) { SDL_SetWindowSize(AsSdl(window_), width, height); }

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsSdl(window_), &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsSdl(window_), &w, &h);
    return h;
}

bool Window::SetVsync(bool enabled) {
    const bool accepted = SDL_GL_SetSwapInterval(enabled ? 1 : 0) == 0;
    // After a refusal vsync_ keeps the last setting the driver accepted.
    if (accepted) vsync_ = enabled;
    return accepted;
}

void Window::Present() { SDL_GL_SwapWindow(AsSdl(window_)); }

void Window::WaitForGpu() const { gl::Finish(); }

Picture Window::ReadPixels() const {
    Picture image(DrawableWidth(), DrawableHeight());
    // Framebuffer 0 is the window's own; an offscreen target may still be bound from drawing. The
    // read binding stays at 0 afterwards.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.FlipRows();  // GL rows run bottom to top
    return image;
}

void Window::SavePng(const std::string& path) const { engine::SavePng(ReadPixels(), path); }

bool Window::IsEmbeddedGl() const { return gl::IsEmbedded(); }

void Window::SetScreenSaverAllowed(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

}  // namespace engine
