#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <string>

class ObjectDistanceChecker;

// The panda's press-and-hold look: it shows pressObj while the touch object that counts for the measured
// distance is held (closedTouchObj while the two objects are near, leavedTouchObj while they are apart), and
// normalObj otherwise. One press at a time; touch objects are told apart by their names.
class PandaObjectSwap : public engine::Behaviour
{
    ENGINE_TYPE(PandaObjectSwap, engine::Behaviour)
public:
    engine::Ref<ObjectDistanceChecker> distanceChecker;
    engine::Ref<engine::GameObject> closedTouchObj;
    engine::Ref<engine::GameObject> leavedTouchObj;
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::GameObject> pressObj;

    // Empty while nothing is held.
    const std::string& CurPressingObjName() const { return _curPressingObjName; }

    // The distance is read at the press only: a held press ends at its own release wherever the objects are.
    void SwapObject(bool isPressed, const std::string& pressedObjName);

protected:
    void Awake() override;

private:
    void Show(bool pressed);

    std::string _curPressingObjName;
};
