#include "cards/Roulette/RouletteGhostMofli.h"

ENGINE_DEFINE_TYPE(RouletteGhostMofli)

void RouletteGhostMofli::Describe(engine::TypeBuilder<RouletteGhostMofli>&) {}

void RouletteGhostMofli::Update()
{
    if (const int next = NextCommonState(static_cast<int>(_curState), _elapsed); next >= 0)
        ChangeState(static_cast<State>(next));
}

void RouletteGhostMofli::ChangeState(State next)
{
    EnterAnimatorState(static_cast<int>(next));
    _curState = next;
    _elapsed = 0.0f;
}
