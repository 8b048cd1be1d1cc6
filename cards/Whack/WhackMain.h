#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

class WhackMofli;
class WhackMofliSelector;

// The whack game: one Mofli drawn per hole; when every one of them has been knocked down the game is won, and a
// tap on any of them starts the next.
class WhackMain : public engine::Behaviour
{
    ENGINE_TYPE(WhackMain, engine::Behaviour)
public:
    int HitMofliCounter = 0;
    std::vector<engine::Ref<WhackMofliSelector>> whackMofliSelector;
    std::vector<engine::Ref<WhackMofli>> mofli; // the Mofli drawn in each hole this game
    std::shared_ptr<engine::AudioClip> fanfare;

    void Init();
    void Reset();
    void CheckClear();
    void Clear();

protected:
    void Start() override;
};
