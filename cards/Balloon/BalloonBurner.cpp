/*
 * Passes touches on to BalloonMain: a press forces UP, and a release lets the current velocity
 * choose the falling state.
 */
#include "cards/Balloon/BalloonBurner.h"

#include "cards/Balloon/BalloonMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BalloonBurner)

void BalloonBurner::Describe(engine::TypeBuilder<BalloonBurner>&) {}

// Looks BalloonMain up on first use and again if the reference has become empty; the result can be
// null.
BalloonMain* BalloonBurner::Main()
{
    if (!_main)
        _main = engine::FindObjectOfType<BalloonMain>();
    return _main.Get();
}

void BalloonBurner::OnTouchBegan(engine::PointerEventData& eventData)
{
    if (BalloonMain* main = Main())
        main->ChangeState(BalloonState::UP);
    VyxBehaviour::OnTouchBegan(eventData);
}

void BalloonBurner::OnTouchEnd(engine::PointerEventData& eventData)
{
    // A short press may not stop a fast fall: ten frames of burning lift -0.29 to -0.27, still
    // below -0.25, so release returns to FAST_DOWN.
    if (BalloonMain* main = Main())
        main->CheckNonGrabbedState();
    VyxBehaviour::OnTouchEnd(eventData);
}
