/*
 * Reacts to one state change only, FAST_DOWN to DOWN, which BalloonMain::Update makes on reaching
 * the ground.
 */
#include "cards/Balloon/BalloonBody.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BalloonBody)

void BalloonBody::Describe(engine::TypeBuilder<BalloonBody>&) {}

void BalloonBody::OnChangeState(BalloonState prevState, BalloonState nextState)
{
    // The scale is set, not multiplied, so a second crash gives 0.8 again and not 0.64.
    if (prevState == BalloonState::FAST_DOWN && nextState == BalloonState::DOWN)
        GetTransform().SetLocalScale(glm::vec3(CRASHED_SCALE));
}
