#pragma once

#include "engine/render/SdlBackend.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace engine
{

struct WindowOptions
{
    std::string title = "Zimbrel";
    int width = 1024;
    int height = 768;
    bool fullScreen = false;
    bool vSync = false;
};

// A resizable desktop window (or the device's screen) drawn with SDL's renderer.
class WindowBackend final : public SdlBackend
{
public:
    // Null, with the reason in `error`, when no window can be opened.
    static std::unique_ptr<WindowBackend> Create(const WindowOptions& options, std::string& error);
    ~WindowBackend() override;

    glm::ivec2 BeginFrame() override;
    void Present() override;
    void SetVSync(bool on);
    std::string RendererName() const;

private:
    WindowBackend() = default;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _videoStarted = false;
    bool _vSync = false;
};

} // namespace engine
