#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class OnaraMainHyper;

// The sky behind the hyper flight, sliding down as the height grows.
class OnaraBackgroundHyper : public engine::Behaviour
{
    ENGINE_TYPE(OnaraBackgroundHyper, engine::Behaviour)
public:
    float posDiffRate = 0.01f; // world units down per metre of height

protected:
    void Update() override;

private:
    engine::Ref<OnaraMainHyper> _main;
};
