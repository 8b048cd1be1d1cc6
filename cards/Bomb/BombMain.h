#pragma once

#include "cards/Bomb/BombBody.h"
#include "cards/Bomb/BombSpark.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

// The bomb: two seconds after the start the fuse lights and burns down while the bomb blinks ever faster; holding
// the spark stops it but makes it burn faster afterwards; burnt through, the bomb blows up into the mascot and
// after a pause comes back.
class BombMain : public engine::Behaviour
{
    ENGINE_TYPE(BombMain, engine::Behaviour)
public:
    enum class BombState
    {
        INTERVAL = 0,
        BEFORE = 1,
        EXPLOSION = 2,
        AFTER = 3,
    };
    static constexpr float INTERVAL_SECONDS = 2.0f;
    static constexpr float SPEED_UP = 0.2f;
    static constexpr float MAX_SPEED = 3.0f;

    engine::Ref<BombBody> bombBody;
    engine::Ref<engine::GameObject> mofli;
    glm::vec3 mofliDefPos{0.0f};
    engine::Ref<SequencialObjectController> exploFX;
    std::shared_ptr<engine::AudioClip> exploSE;
    float exploDuration = 1.0f;
    float afterDuration = 2.0f;
    engine::Ref<BombSpark> spark;
    std::vector<engine::Ref<engine::SpriteRenderer>> lineList; // from the spark's start to the bomb
    int lineNum = 0;
    float countDownTime = 0.0f;
    float countDownDuration = 8.0f;
    float countSpeedFactor = 1.0f;
    bool redBodyIncrese = true;
    float redBodyAlpha = 0.0f;
    float blinkSpeed = 1.0f;
    float elapsedTime = 0.0f;

    BombState state() const { return _state; }
    void Init();
    void Setup();
    void ChangeState(BombState next);
    void CountSpeedUp();

protected:
    void Start() override;
    void Update() override;

private:
    void Burn();

    BombState _state = BombState::INTERVAL;
};

ENGINE_ENUM_NAMES(BombMain::BombState, {BombMain::BombState::INTERVAL, "INTERVAL"},
                  {BombMain::BombState::BEFORE, "BEFORE"}, {BombMain::BombState::EXPLOSION, "EXPLOSION"},
                  {BombMain::BombState::AFTER, "AFTER"})
