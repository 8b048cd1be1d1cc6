#include "cards/Color/ColorRipple.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

#include <utility>

ENGINE_DEFINE_TYPE(ColorRipple)

void ColorRipple::Describe(engine::TypeBuilder<ColorRipple>& type)
{
    type.Field("_curState", &ColorRipple::_curState).Operation("Setup", &ColorRipple::Setup);
}

void ColorRipple::Setup()
{
    _curState = RippleState::Idle;
    _sequencialObjectController = GetComponent<SequencialObjectController>();
}

void ColorRipple::Play(std::function<void()> onComplete)
{
    _onComplete = std::move(onComplete);
    _curState = RippleState::Play;
    if (SequencialObjectController* soc = _sequencialObjectController.Get())
        soc->PlaySequence(PLAY_SEQUENCE);
}

void ColorRipple::Update()
{
    if (_curState != RippleState::Play)
        return;
    const SequencialObjectController* soc = _sequencialObjectController.Get();
    if (soc && soc->isPlaying)
        return;
    _curState = RippleState::Idle; // the callback usually destroys the ripple; either way it runs once
    if (auto done = std::exchange(_onComplete, nullptr))
        done();
}
