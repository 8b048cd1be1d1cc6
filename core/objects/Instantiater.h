/*
 * Bundles a template object, an optional parent and placement settings into one behaviour.
 * Position and rotation each have their own TransformMode, both None by default, while scale has a
 * plain on/off flag.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec3.hpp>

#include <memory>

// Makes objects from a template and places them.
class Instantiater : public engine::Behaviour
{
    ENGINE_TYPE(Instantiater, engine::Behaviour)
public:
    enum class TransformMode
    {
        None = 0,
        Local = 1,
        World = 2
    };
    // The names are listed apart from the enumerators, so a new mode needs its own pair here too.
    friend ENGINE_ENUM_NAMES(TransformMode, {TransformMode::None, "None"}, {TransformMode::Local, "Local"},
                             {TransformMode::World, "World"});

    void Instantiate();
    void SetSrcObject(std::shared_ptr<engine::GameObject> obj);

    bool instantiateOnCreate = false;
    std::shared_ptr<engine::GameObject> srcObject;
    engine::Ref<engine::Transform> parent;
    TransformMode positionMode = TransformMode::None;
    glm::vec3 position{0.0f};
    TransformMode rotationMode = TransformMode::None;
    glm::vec3 eulerRotation{0.0f}; // degrees
    bool setScale = false;
    glm::vec3 scale{1.0f};

protected:
    void Awake() override;
};
