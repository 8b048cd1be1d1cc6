#include "cards/Roulette/RouletteUFOMofli.h"

ENGINE_DEFINE_TYPE(RouletteUFOMofli)

void RouletteUFOMofli::Describe(engine::TypeBuilder<RouletteUFOMofli>&) {}

void RouletteUFOMofli::Update()
{
    if (const int next = NextCommonState(static_cast<int>(_curState), _elapsed); next >= 0)
        ChangeState(static_cast<State>(next));
}

void RouletteUFOMofli::ChangeState(State next)
{
    EnterAnimatorState(static_cast<int>(next));
    _curState = next;
    _elapsed = 0.0f;
}
