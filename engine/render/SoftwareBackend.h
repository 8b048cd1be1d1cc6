#pragma once

#include "engine/render/SdlBackend.h"

#include <glm/vec2.hpp>

struct SDL_Surface;

namespace engine
{

// Draws into an SDL surface in memory, the size of Screen: headless runs, tests and screenshots.
class SoftwareBackend final : public SdlBackend
{
public:
    SoftwareBackend();
    ~SoftwareBackend() override;

    glm::ivec2 BeginFrame() override;
    void Present() override;

private:
    void Create(glm::ivec2 size);
    void Destroy();

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    glm::ivec2 _size{0};
};

} // namespace engine
