#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"

#include <vector>

namespace engine
{
class SpriteRenderer;
}

// One stamp of the row: its variants are child objects shown one at a time; a picked icon is tinted with
// activeColor, the others with deactiveColor.
class StampIcon : public engine::Behaviour
{
    ENGINE_TYPE(StampIcon, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> stamps;
    int curStampIndex = 0;
    bool isActive = false;
    engine::Color activeColor = engine::Color::White();
    engine::Color deactiveColor{0.6f, 0.6f, 0.6f, 1.0f};

    // The first tap picks the icon; each further tap shows its next variant.
    void OnTouchEnd();
    // An index outside the variants changes nothing.
    void ChangeStamp(int index);
    void ChangeNextStamp();
    engine::SpriteRenderer* GetCurStamp() const;
    void Activate();
    void Deactivate();
    void ChangeStampColor(engine::Color color);

protected:
    void Awake() override;
};
