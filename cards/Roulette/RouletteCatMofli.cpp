#include "cards/Roulette/RouletteCatMofli.h"

ENGINE_DEFINE_TYPE(RouletteCatMofli)

void RouletteCatMofli::Describe(engine::TypeBuilder<RouletteCatMofli>&) {}

void RouletteCatMofli::Update()
{
    if (const int next = NextCommonState(static_cast<int>(_curState), _elapsed); next >= 0)
        ChangeState(static_cast<State>(next));
}

void RouletteCatMofli::ChangeState(State next)
{
    EnterAnimatorState(static_cast<int>(next));
    _curState = next;
    _elapsed = 0.0f;
}
