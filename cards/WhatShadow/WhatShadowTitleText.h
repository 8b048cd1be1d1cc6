#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <vector>

class LocalizableSprite;

// The picture title above the door: entry 0 while nobody is named, entry i + 1 for character i. A tap switches
// every entry to its other language.
class WhatShadowTitleText : public VyxBehaviour
{
    ENGINE_TYPE(WhatShadowTitleText, VyxBehaviour)
public:
    std::vector<engine::Ref<LocalizableSprite>> _titles;
    engine::Ref<LocalizableSprite> _curTitle;

    // An index with no entry is reported and shows entry 0.
    void ChangeTitle(int index);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
