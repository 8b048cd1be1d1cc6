#pragma once

#include "cards/Shinkansen/ShinkansenState.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class ActiveObjectSelector;

// A passenger in a window, of the edition whose state listener it is: pulls a face while touched and looks the
// way its train runs. Its selector's objects are the faces, 0 the usual one and 1 the touched one; the faces are
// drawn looking left. Both editions are instantiated in ShinkansenPassengerOf.cpp.
template <typename OnChangeStateListener>
class ShinkansenPassengerOf : public VyxBehaviour, public OnChangeStateListener
{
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
