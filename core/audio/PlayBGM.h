#pragma once

#include "engine/object/Behaviour.h"

#include <string>

// Starts a scene's music: the hyper edition of a card has its own clip.
class PlayBGM : public engine::Behaviour
{
    ENGINE_TYPE(PlayBGM, engine::Behaviour)
public:
    std::string bgm;
    std::string bgmHyper;

protected:
    void Start() override;
};
