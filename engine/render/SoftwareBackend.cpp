/*
 * Owns a memory surface and the software renderer drawing into it, and lends that renderer to the
 * base class. Each frame starts by comparing the size with Screen and rebuilding both when it
 * differs.
 */
#include "engine/render/SoftwareBackend.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"

#include <SDL.h>

namespace engine
{

SoftwareBackend::SoftwareBackend()
{
    _doubleTinyTextures = true;
    Create(Screen::Size());
}

SoftwareBackend::~SoftwareBackend()
{
    Destroy();
}

void SoftwareBackend::Create(glm::ivec2 size)
{
    // Recorded even if creation fails below, so BeginFrame tries again only after the size
    // changes.
    _size = size;
    _surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface)
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer)
        Log::RuntimeError(std::string("render: cannot make an off-screen surface: ") + SDL_GetError());
    UseRenderer(_renderer, size);
}

void SoftwareBackend::Destroy()
{
    // Textures belong to the renderer and the renderer draws into the surface, so they are
    // released in that order.
    ReleaseTextures();
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = nullptr;
    UseRenderer(nullptr, {0, 0});
}

glm::ivec2 SoftwareBackend::BeginFrame()
{
    if (Screen::Size() != _size)
    {
        Destroy();
        Create(Screen::Size());
    }
    DropExpiredTextures();
    return _size;
}

void SoftwareBackend::Present()
{
    if (_renderer)
        SDL_RenderPresent(_renderer);
}

} // namespace engine
