#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/physics3d/CollisionHandler3D.h"

#include <memory>

// Sounds a puff whenever its 3D collider enters a trigger or begins a collision.
class OnaraParticleTriggerHyper : public engine::Behaviour, public engine::CollisionHandler3D
{
    ENGINE_TYPE(OnaraParticleTriggerHyper, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> onaraSE;

    void OnTriggerEnter3D(engine::Collider3D& other) override;
    void OnCollisionEnter3D(const engine::Collision3D& collision) override;

private:
    void Play() const;
};
