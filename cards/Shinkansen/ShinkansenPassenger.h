#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeState.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class ActiveObjectSelector;

// A passenger in a window: pulls a face while touched and looks the way the train runs. Its selector's objects
// are the faces, 0 the usual one and 1 the touched one; the faces are drawn looking left.
class ShinkansenPassenger : public VyxBehaviour, public IShinkansenOnChangeState
{
    ENGINE_TYPE(ShinkansenPassenger, VyxBehaviour)
public:
    static constexpr int FACE_NORMAL = 0;
    static constexpr int FACE_TOUCHED = 1;

    void OnChangeState(ShinkansenState state) override;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

private:
    void ShowFace(int face);
    ActiveObjectSelector* Selector();

    engine::Ref<ActiveObjectSelector> _selector;
    bool _selectorWarned = false;
};
