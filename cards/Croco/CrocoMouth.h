/*
 * Watches the mouth area for the cup and offers the two cup animations, one for drinking and one
 * for waiting.
 */
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"

class CrocoBody;
class CrocoMain;

// The mouth's trigger area: the cup brought there once the teeth are clean starts the gargle.
class CrocoMouth : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(CrocoMouth, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> cup;
    float ratio = 0.0f;

    void RotateCup();
    void ResetCup();

    void OnTriggerEnter2D(engine::Collider2D& other) override { CupAtMouth(other); }
    // Staying counts as well as entering, so a cup already held at the mouth works as soon as the
    // last needed germ is washed.
    void OnTriggerStay2D(engine::Collider2D& other) override { CupAtMouth(other); }

private:
    void CupAtMouth(engine::Collider2D& other);
    void PlayCup(const char* sequence);
    CrocoBody* body();
    CrocoMain* main();

    engine::Ref<CrocoBody> _body;
    engine::Ref<CrocoMain> _main;
};
