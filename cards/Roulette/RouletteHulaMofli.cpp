#include "cards/Roulette/RouletteHulaMofli.h"

ENGINE_DEFINE_TYPE(RouletteHulaMofli)

void RouletteHulaMofli::Describe(engine::TypeBuilder<RouletteHulaMofli>& type)
{
    type.Field("_nameClip", &RouletteHulaMofli::_nameClip).Field("_danceClips", &RouletteHulaMofli::_danceClips);
}

void RouletteHulaMofli::Update()
{
    if (const int next = NextCommonState(static_cast<int>(_curState), _elapsed); next >= 0)
        ChangeState(static_cast<State>(next));
}

void RouletteHulaMofli::ChangeState(State next)
{
    if (next == State::Call)
    {
        PlayOneClip(_nameClip);
        EnterCall();
    }
    else if (next == State::AnimationPlay)
    {
        EnterPlay(_play);
        PlayOneClip(_danceClips);
    }
    else
        EnterReport(static_cast<int>(next));
    _curState = next;
    _elapsed = 0.0f;
}
