#include "cards/Roulette/RoulettePitFallMofli.h"

ENGINE_DEFINE_TYPE(RoulettePitFallMofli)

void RoulettePitFallMofli::Describe(engine::TypeBuilder<RoulettePitFallMofli>&) {}

void RoulettePitFallMofli::Update()
{
    if (const int next = NextCommonState(static_cast<int>(_curState), _elapsed); next >= 0)
        ChangeState(static_cast<State>(next));
}

void RoulettePitFallMofli::ChangeState(State next)
{
    EnterAnimatorState(static_cast<int>(next));
    _curState = next;
    _elapsed = 0.0f;
}
