#include "cards/Roulette/RouletteDogMofli.h"

ENGINE_DEFINE_TYPE(RouletteDogMofli)

void RouletteDogMofli::Describe(engine::TypeBuilder<RouletteDogMofli>&) {}

void RouletteDogMofli::Update()
{
    if (const int next = NextCommonState(static_cast<int>(_curState), _elapsed); next >= 0)
        ChangeState(static_cast<State>(next));
}

void RouletteDogMofli::ChangeState(State next)
{
    EnterAnimatorState(static_cast<int>(next));
    _curState = next;
    _elapsed = 0.0f;
}
