#include "cards/Roulette/RouletteSneezeMofli.h"

ENGINE_DEFINE_TYPE(RouletteSneezeMofli)

void RouletteSneezeMofli::Describe(engine::TypeBuilder<RouletteSneezeMofli>& type)
{
    type.Field("_nameClip", &RouletteSneezeMofli::_nameClip)
        .Field("_sneezeClip", &RouletteSneezeMofli::_sneezeClip)
        .Field("_animationPlayInterval", &RouletteSneezeMofli::_animationPlayInterval)
        .Field("_def", &RouletteSneezeMofli::_def);
}

void RouletteSneezeMofli::Update()
{
    const int next = NextCommonState(static_cast<int>(_curState), _elapsed);
    if (_curState == State::AnimationPlay && !_isPlayedSneezeAnimation && _elapsed > _animationPlayInterval)
    {
        if (SequencialObjectController* soc = _playSoc.Get())
            soc->PlaySequence(_play);
        _isPlayedSneezeAnimation = true;
    }
    if (next >= 0)
        ChangeState(static_cast<State>(next));
}

void RouletteSneezeMofli::ChangeState(State next)
{
    if (next == State::Call)
    {
        PlayClip(_nameClip);
        EnterCall();
    }
    else if (next == State::AnimationPlay)
    {
        _isPlayedSneezeAnimation = false;
        EnterPlay(_def);
        PlayClip(_sneezeClip);
    }
    else
        EnterReport(static_cast<int>(next));
    _curState = next;
    _elapsed = 0.0f;
}
