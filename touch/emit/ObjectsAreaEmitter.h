#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

// Throws out a copy of one of several templates, picked at random, from a random point of an area around the
// anchor, pushed like ObjectEmitter's copies.
class ObjectsAreaEmitter : public engine::Behaviour
{
    ENGINE_TYPE(ObjectsAreaEmitter, engine::Behaviour)
public:
    std::vector<std::shared_ptr<engine::GameObject>> emitObjs;
    engine::Ref<engine::Transform> emitPos; // none: the area is centred on this object
    float emitDir = 0.0f;                   // radians
    float emitDirRandom = 0.0f;
    float emitPower = 0.0f;
    float emitPowerRandom = 0.0f;
    glm::vec2 emitArea{0.0f}; // full width and height

    // The new copy; none when the list, or the template drawn from it, is empty.
    engine::GameObject* Emit();
};
