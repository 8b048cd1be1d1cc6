#pragma once

#include "cards/Color/ColorEffectController.h"
#include "cards/Color/ColorPanel.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

// The colour card: sets the panel up and, until the child first touches it, sends an inviting ripple from its
// middle every few seconds.
class ColorMain : public engine::Behaviour
{
    ENGINE_TYPE(ColorMain, engine::Behaviour)
public:
    engine::Ref<ColorPanel> _colorPanel;
    engine::Ref<ColorEffectController> _effectController; // the invitation's
    float _elapsedTime = 0.0f;
    float _autoChangeColorInterval = 8.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void Invite();
};
