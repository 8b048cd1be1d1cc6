#pragma once

#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

class LoupeMofli;

// A little insect of the picture that wiggles while it is touched, unless the mascot is keeping it moving.
class LoupeBug : public VyxBehaviour
{
    ENGINE_TYPE(LoupeBug, VyxBehaviour)
public:
    static constexpr const char* SEQ_MOVE = "move";
    static constexpr const char* SEQ_NORMAL = "normal";

    void PlaySequence(const char* name);
    void ChangeBugSeq() {}

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

private:
    bool MascotNormal();

    engine::Ref<SequencialObjectController> _seq;
    engine::Ref<LoupeMofli> _mofli;
};
