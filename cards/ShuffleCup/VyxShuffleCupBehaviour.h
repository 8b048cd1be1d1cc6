#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class ActiveObjectSelector;
class EaserMoveParabola;
class EaserRotate;
class ShuffleCupMain;

namespace engine
{
class SpriteRenderer;
}

// One egg of the shell game: a tap in the guessing phase opens it and tells the controller which egg it was.
class VyxShuffleCupBehaviour : public VyxBehaviour
{
    ENGINE_TYPE(VyxShuffleCupBehaviour, VyxBehaviour)
public:
    static constexpr float OPEN_SCALE = 1.1f;
    static constexpr int FAIL_CHARACTERS = 3;

    engine::Ref<ShuffleCupMain> main;
    engine::Ref<EaserMoveParabola> eMove;
    engine::Ref<EaserRotate> eRotate;
    bool isCorrect = false;                     // the egg the chick hides in
    engine::Ref<ActiveObjectSelector> shellSel; // 0 closed, 1 open
    engine::Ref<ActiveObjectSelector> failCharacterSel;
    engine::Ref<engine::GameObject> lill;        // shown by the correct egg when open
    engine::Ref<engine::SpriteRenderer> shellSp; // orders overlapping eggs
    bool isOpen = false;

    // The mover and rotator of the egg's own object, fetched once.
    EaserMoveParabola* Mover();
    EaserRotate* Rotator();

    void EggOpen(bool isSelect);
    void EggClose();
    void PublicOpen();
    void PublicClose();
    void SetSortingOrder(int i);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
