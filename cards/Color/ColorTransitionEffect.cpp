#include "cards/Color/ColorTransitionEffect.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

#include <utility>

ENGINE_DEFINE_TYPE(ColorTransitionEffect)

void ColorTransitionEffect::Describe(engine::TypeBuilder<ColorTransitionEffect>& type)
{
    type.Field("_isPlaying", &ColorTransitionEffect::_isPlaying);
}

void ColorTransitionEffect::Play(std::function<void()> onComplete)
{
    _sequencialObjectController = GetComponent<SequencialObjectController>();
    if (SequencialObjectController* soc = _sequencialObjectController.Get())
        soc->PlaySequence(PLAY_SEQUENCE);
    _onComplete = std::move(onComplete);
    _isPlaying = true;
}

void ColorTransitionEffect::Update()
{
    if (!_isPlaying)
        return;
    const SequencialObjectController* soc = _sequencialObjectController.Get();
    if (soc && soc->isPlaying)
        return;
    _isPlaying = false;
    if (auto done = std::exchange(_onComplete, nullptr))
        done();
}
