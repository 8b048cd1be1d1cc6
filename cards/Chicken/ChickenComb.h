#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

class ChickenBody;

// The hen's comb, shown in its calm pose: touched, it comes off and stays where it fell.
class ChickenComb : public VyxBehaviour
{
    ENGINE_TYPE(ChickenComb, VyxBehaviour)
public:
    engine::Ref<ChickenBody> body;
    std::shared_ptr<engine::Sprite> pressSprite;

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
