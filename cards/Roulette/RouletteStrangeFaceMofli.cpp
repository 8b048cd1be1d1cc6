#include "cards/Roulette/RouletteStrangeFaceMofli.h"

ENGINE_DEFINE_TYPE(RouletteStrangeFaceMofli)

void RouletteStrangeFaceMofli::Describe(engine::TypeBuilder<RouletteStrangeFaceMofli>& type)
{
    type.Field("_nameClip", &RouletteStrangeFaceMofli::_nameClip)
        .Field("_guheheClips", &RouletteStrangeFaceMofli::_guheheClips);
}

void RouletteStrangeFaceMofli::Update()
{
    if (const int next = NextCommonState(static_cast<int>(_curState), _elapsed); next >= 0)
        ChangeState(static_cast<State>(next));
}

void RouletteStrangeFaceMofli::ChangeState(State next)
{
    if (next == State::Call)
    {
        PlayClip(_nameClip);
        EnterCall();
    }
    else if (next == State::AnimationPlay)
    {
        EnterPlay(_play);
        PlayOneClip(_guheheClips);
    }
    else
        EnterReport(static_cast<int>(next));
    _curState = next;
    _elapsed = 0.0f;
}
