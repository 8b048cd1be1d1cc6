#pragma once

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Routine.h"
#include "shell/stickers/Sticker.h"
#include "shell/stickers/StickerBookData.h"

#include <memory>
#include <string>
#include <vector>

class StickerBookMain;

namespace engine
{
struct AudioClip;
}

// One page of the sticker book: its slots, the reveal of the stickers earned since the last visit and the
// celebration when a reveal completes the page.
class StickerPack : public engine::Behaviour
{
    ENGINE_TYPE(StickerPack, engine::Behaviour)
public:
    static constexpr float CELEBRATION_SECONDS = 6.0f;
    static constexpr const char* COMPLETE_TRIGGER = "complete";
    static constexpr const char* DEFAULT_TRIGGER = "def";
    static constexpr const char* REVEAL_ROUTINE = "PlayStickersNewCreatedAnim";
    static constexpr const char* CELEBRATION_ROUTINE = "PlayCompleteStickerPackEvent";

    std::vector<engine::Ref<Sticker>> stickers;
    std::vector<engine::Ref<Sticker>> newStickers; // the slots to reveal, in type order
    std::string path;
    engine::Ref<StickerBookMain> main;
    engine::Ref<engine::ParticleSystem> particle;
    std::shared_ptr<engine::AudioClip> fanfare;
    std::shared_ptr<engine::AudioClip> cheers;
    std::vector<engine::Ref<engine::Animator>> mofliAnimators;

    std::vector<Sticker*> GetStickers() const;
    void Setup();
    // Shows the page's owned stickers; those still new wait for the first visit of the page.
    void SetOnObjs(const StickerBookData* data);
    // Marks the waiting stickers seen, saves, and reveals them one after the other with scrolling held.
    void SetNewStickers(StickerBookData* data);
    void PlayStickersNewCreatedAnim();
    void PlayCompleteStickerPackEvent();
    void StartCompleteStickerPackEvent();
    void EndCompleteStickerPackEvent();

    bool IsCelebrating() const { return IsRunning(_celebration); }

private:
    engine::Routine RevealRoutine();
    engine::Routine CelebrationRoutine();
    bool IsComplete() const;

    engine::RoutineHandle _celebration;
};
