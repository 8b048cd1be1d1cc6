#pragma once

#include "cards/Pattern/PatternMain.h"
#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"

#include <memory>

namespace engine
{
struct AudioClip;
}

// One figure of a track: each time the scene's animation shows it, it says its name through the controller.
class PatternBehaviour : public engine::Behaviour
{
    ENGINE_TYPE(PatternBehaviour, engine::Behaviour)
public:
    int id = 0; // the track: 0 the first, any other value the second
    PatternMain::FigureType type = PatternMain::FigureType::MARU;
    std::shared_ptr<engine::AudioClip> enableClip; // authored beside the figure; the controller speaks for it

protected:
    void OnEnable() override;
};
