/*
 * Opens an SDL window with a renderer and keeps the Screen values in step with it. Create builds
 * the backend in stages and runs BeginFrame once, so size and density are set before the caller
 * draws. After that BeginFrame refreshes them and hands the renderer to the base class, and
 * Present shows what was drawn.
 */
#include "engine/render/WindowBackend.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"

#include <SDL.h>

namespace engine
{

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options, std::string& error)
{
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after SDL has started, so that a backend dropped by a later early return shuts down
    // exactly what it opened.
    backend->_videoStarted = true;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullScreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    backend->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (!backend->_window)
    {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    const Uint32 vsync = options.vSync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    backend->_renderer = SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Without an accelerated renderer the window is still usable through SDL's software one.
    if (!backend->_renderer)
        backend->_renderer = SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!backend->_renderer)
    {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    backend->_vSync = options.vSync;
    Screen::SetFullScreen(options.fullScreen);
    backend->BeginFrame();
    return backend;
}

WindowBackend::~WindowBackend()
{
    // Reverse order of creation: textures belong to the renderer, and the renderer draws into the
    // window.
    ReleaseTextures();
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 WindowBackend::BeginFrame()
{
    int w = 0;
    int h = 0;
    // The size is in output pixels, which can exceed the window's own size on a high-density
    // display.
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    Screen::SetSize(w, h);
    const int display = SDL_GetWindowDisplayIndex(_window);
    float dpi = 0.0f;
    // When SDL cannot tell the density or the display mode, Screen keeps its earlier value.
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0)
        Screen::SetDpi(dpi);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0)
        Screen::SetDisplaySize(glm::ivec2(mode.w, mode.h));
    if (const Application* app = Application::CurrentOrNull())
        SetVSync(app->Settings().vSyncCount > 0);
    UseRenderer(_renderer, {w, h});
    DropExpiredTextures();
    return {w, h};
}

void WindowBackend::SetVSync(bool on)
{
    // `_vSync` follows only a successful switch, so a refused one is tried again on the next
    // BeginFrame.
    if (on != _vSync && SDL_RenderSetVSync(_renderer, on ? 1 : 0) == 0)
        _vSync = on;
}

std::string WindowBackend::RendererName() const
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name)
        return "unknown";
    return info.name;
}

void WindowBackend::Present()
{
    SDL_RenderPresent(_renderer);
}

} // namespace engine
