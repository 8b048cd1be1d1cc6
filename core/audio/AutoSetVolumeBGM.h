#pragma once

#include "engine/object/Behaviour.h"

// Lowers the music while its scene is open and gives it back its full volume when the scene closes.
class AutoSetVolumeBGM : public engine::Behaviour
{
    ENGINE_TYPE(AutoSetVolumeBGM, engine::Behaviour)
public:
    bool isFade = true;
    float tgtVolume = 0.3f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetVolume(float volume);
};
