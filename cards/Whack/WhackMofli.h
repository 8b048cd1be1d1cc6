#pragma once

#include "cards/Whack/WhackMofliState.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

class ActiveObjectSelector;
class SequencialObjectController;
class WhackMain;

// One Mofli of a hole: pops up, peeks or hides in an endless random cycle; a tap while it is up knocks it down.
class WhackMofli : public VyxBehaviour
{
    ENGINE_TYPE(WhackMofli, VyxBehaviour)
public:
    static constexpr const char* CYCLE_ROUTINES[] = {"PlayNextSeq", "CheckEndSeq"};

    WhackMofliState state = WhackMofliState::HIDE;
    std::shared_ptr<engine::AudioClip> appearSE;
    std::shared_ptr<engine::AudioClip> hitSE;
    std::shared_ptr<engine::AudioClip> missSE;
    std::shared_ptr<engine::AudioClip> downSE;
    std::shared_ptr<engine::AudioClip> hideSE;
    std::shared_ptr<engine::AudioClip> watchSE;
    float waitTime = 1.0f; // seconds a Mofli stays up

    void NextStatePlay();
    void Appear();
    void Watch();
    void Hide();
    void Hit();
    void Clear();
    // Ends the pop-up, peek and hide cycle, whose routines would otherwise wait on a look that is no longer shown.
    void StopCycle();

    ActiveObjectSelector* aos();
    WhackMain* main();
    // The sequence player of the look of `look`.
    SequencialObjectController* Player(WhackMofliState look);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    SequencialObjectController* Show(WhackMofliState next, const std::shared_ptr<engine::AudioClip>& clip);
    engine::Routine PlayNextSeq(engine::Ref<SequencialObjectController> soc, int index);
    engine::Routine CheckEndSeq(engine::Ref<SequencialObjectController> soc);
    engine::Routine Down(engine::Ref<SequencialObjectController> soc);

    engine::Ref<ActiveObjectSelector> _aos;
    engine::Ref<WhackMain> _main;
};
