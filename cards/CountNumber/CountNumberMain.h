#pragma once

#include "cards/CountNumber/CountNumberMofli.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <memory>
#include <vector>

class CountNumberNumber;

namespace engine
{
class SpriteRenderer;
class Transform;
} // namespace engine

// Lays the number tiles out in a shuffled order, makes them speak through the mascot, and shows the voice's title.
class CountNumberMain : public engine::Behaviour
{
    ENGINE_TYPE(CountNumberMain, engine::Behaviour)
public:
    engine::Ref<CountNumberMofli> _mofli;
    std::vector<engine::Ref<CountNumberNumber>> numbers;
    std::vector<engine::Ref<engine::Transform>> numberTransforms; // the tiles' places, one per tile
    float targetScale = 1.2f;                                     // the tiles' pop on a change of voice
    engine::Ref<engine::SpriteRenderer> titleSpriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> titles; // by voice

    void ShuffleNumber();
    void ChangeTitle(CountNumberMofli::State state);
    void ScaleupAllNumber();

protected:
    void Start() override;
};
