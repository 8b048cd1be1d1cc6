#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

namespace engine
{
struct Collision2D;
}

class SballBody;

// The box of balls: a hard meeting of two balls sparks at the contact, plays a bounce and wakes both balls.
class SballMain : public engine::Behaviour
{
    ENGINE_TYPE(SballMain, engine::Behaviour)
public:
    std::shared_ptr<engine::GameObject> collideFX;
    std::vector<std::shared_ptr<engine::AudioClip>> collideSE;
    // Balls met in this frame's reports: both balls of a contact report it, and only the first report counts.
    std::vector<engine::Ref<SballBody>> bodyList;

    void OnCollided(const engine::Collision2D& collision);

protected:
    void Update() override;

private:
    bool Listed(const SballBody& body) const;
};
