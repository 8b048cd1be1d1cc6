/*
 * Fall starts a routine that plays the slip-off sounds, holds for a moment, then plays the falling
 * voice, changes the pose and raises IsFalling. That flag is the only link to Update, which does
 * nothing until it is set and from then on moves the object down and finally destroys it.
 */
#include "cards/CarpStreamer/CarpStreamerMofli.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <cmath>

ENGINE_DEFINE_TYPE(CarpStreamerMofli)

void CarpStreamerMofli::Describe(engine::TypeBuilder<CarpStreamerMofli>& type)
{
    type.Field("IsFalling", &CarpStreamerMofli::IsFalling)
        .Field("slipoffSE", &CarpStreamerMofli::slipoffSE)
        .Field("fallvoiceSE", &CarpStreamerMofli::fallvoiceSE)
        .Field("slipoffvoiceSE", &CarpStreamerMofli::slipoffvoiceSE)
        .Field("aos", &CarpStreamerMofli::aos)
        .Operation("Fall", &CarpStreamerMofli::Fall);
}

void CarpStreamerMofli::Fall()
{
    // A second call during the hold starts the wait afresh instead of letting two routines run
    // side by side.
    StopRoutine(_fallRoutine);
    _fallRoutine = StartRoutine(FallRoutine());
}

engine::Routine CarpStreamerMofli::FallRoutine()
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlaySE(slipoffSE);
        audio->PlaySE(slipoffvoiceSE);
    }
    co_await engine::WaitSeconds{HOLD_SECONDS};
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(fallvoiceSE);
    if (ActiveObjectSelector* poses = aos.Get())
        poses->SelectObjectByIndex(POSE_FALLING);
    IsFalling = true;
}

void CarpStreamerMofli::Update()
{
    if (!IsFalling)
        return;
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // The step is per frame and not scaled by time: from y = 0 it takes about 50 frames of 0.2 to
    // pass 10.
    position.y -= FALL_PER_FRAME;
    transform.SetPosition(position);
    if (std::abs(position.y) > GONE_Y)
        engine::Destroy(GetGameObject());
}
