#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"

class OnaraMofliHyper;

// The area below the mascot: a potato that gets into it has been missed and ends the flight.
class OnaraHyperJudgement : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(OnaraHyperJudgement, engine::Behaviour)
public:
    static engine::Ref<OnaraHyperJudgement> Instance;

    engine::Ref<OnaraMofliHyper> mofli;
    bool isGameOver = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
};
