#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"

#include <memory>
#include <vector>

class ActiveObjectSelector;
class SballMain;

// One ball of the box; the mascot's ball also pulls faces and speaks when it is hit hard.
class SballBody : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(SballBody, engine::Behaviour)
public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    engine::Ref<SballMain> main;
    bool isMofli = false;
    engine::Ref<ActiveObjectSelector> aos; // the mascot's faces
    Clips clipsJP;
    Clips clipsEN;
    Clips clipsCN;
    Clips clips;
    std::shared_ptr<engine::AudioClip> curClip;

    void RecieveFeedBack();
    void PlaySound();
    void SetClip() {}

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Start() override;
};
