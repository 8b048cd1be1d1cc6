#include "cards/Roulette/RouletteElectricShockMofli.h"

ENGINE_DEFINE_TYPE(RouletteElectricShockMofli)

void RouletteElectricShockMofli::Describe(engine::TypeBuilder<RouletteElectricShockMofli>& type)
{
    type.Field("_nameClip", &RouletteElectricShockMofli::_nameClip)
        .Field("_biribiriClip", &RouletteElectricShockMofli::_biribiriClip)
        .Field("_iteteClip", &RouletteElectricShockMofli::_iteteClip);
}

void RouletteElectricShockMofli::Update()
{
    if (const int next = NextCommonState(static_cast<int>(_curState), _elapsed); next >= 0)
        ChangeState(static_cast<State>(next));
}

void RouletteElectricShockMofli::ChangeState(State next)
{
    if (next == State::Call)
    {
        PlayOneClip(_nameClip);
        EnterCall();
    }
    else if (next == State::AnimationPlay)
    {
        EnterPlay(_play);
        PlayClip(_biribiriClip);
        PlayClip(_iteteClip);
    }
    else
        EnterReport(static_cast<int>(next));
    _curState = next;
    _elapsed = 0.0f;
}
