#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"

#include <vector>

class OnaraMainHyper;

// A falling potato of the hyper flight, caught by touching the mascot. The fall speed is shared by every potato
// and lasts the whole run: only the mascot's reset sets it back.
class OnaraImoHyper : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(OnaraImoHyper, engine::Behaviour)
public:
    static constexpr float MAX_SPIN = 300.0f; // degrees a second

    static engine::Ref<OnaraMainHyper> main;
    static std::vector<engine::Ref<OnaraImoHyper>> imoList; // every potato started since the last clear
    static float speed;                                     // world units a second

    float rotateSpeed = 0.0f; // degrees a second

    static void AllClear();

    void OnBecameInvisible();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    static OnaraMainHyper* Main();
};
