#pragma once

#include "cards/Corn/CornTsubu.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <vector>

// The corn cob: one kernel, drawn anew for every cob, holds the mascot; eating its popcorn sets the cob up again.
class CornMain : public engine::Behaviour
{
    ENGINE_TYPE(CornMain, engine::Behaviour)
public:
    static constexpr const char* POP_ALL_ROUTINE = "PopAllRoutine";
    static constexpr float POP_ALL_GAP = 0.05f;
    static constexpr float SET_UP_DELAY = 0.1f;

    std::vector<engine::Ref<CornTsubu>> tsubuList;
    bool popAllFlag = false;
    std::shared_ptr<engine::Sprite> mofliPop;
    std::vector<std::shared_ptr<engine::Sprite>> normalPop;
    std::vector<std::shared_ptr<engine::AudioClip>> popSE;
    std::shared_ptr<engine::AudioClip> eatSE;
    std::shared_ptr<engine::AudioClip> resetSE;

    void PopAll();
    void SetupAllDelay();
    void SetupAll();
    void PlayPopSound();
    void PlayEatSound();

protected:
    void Start() override;

private:
    engine::Routine PopAllRoutine();
    std::shared_ptr<engine::Sprite> PictureFor(std::size_t position) const;
};
