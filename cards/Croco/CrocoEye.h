/*
 * Lets the game set the crocodile's mood by switching eye pictures.
 */
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class ActiveObjectSelector;

// The crocodile's eyes: 1 relieved, 2 worried, 3 happy.
class CrocoEye : public engine::Behaviour
{
    ENGINE_TYPE(CrocoEye, engine::Behaviour)
public:
    // These values are selector indices, so they must match the order of its objects.
    static constexpr int RELIEVED = 1;
    static constexpr int WORRIED = 2;
    static constexpr int HAPPY = 3;

    void ChangeEye(int n);
    ActiveObjectSelector* Selector();

private:
    engine::Ref<ActiveObjectSelector> _aos;
};
