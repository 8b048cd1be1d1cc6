/*
 * Passes a tap on to CherryBlossomsMain, which decides whether this blossom bursts or the whole
 * tree falls, and runs the flower's own drop as a tween. Awake must have found the flower first,
 * since the start and landing points come from its position; without a flower, Fall ends at once
 * and Reset only stops the petals.
 */
#include "cards/CherryBlossoms/CherryBlossomsBlossom.h"

#include "cards/CherryBlossoms/CherryBlossomsMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Log.h"
#include "touch/easer/EaserMove.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(CherryBlossomsBlossom)

void CherryBlossomsBlossom::Describe(engine::TypeBuilder<CherryBlossomsBlossom>& type)
{
    type.Field("fallPosY", &CherryBlossomsBlossom::fallPosY)
        .Field("fallSpeed", &CherryBlossomsBlossom::fallSpeed)
        .Operation("Play", &CherryBlossomsBlossom::Play)
        .Operation("Fall", &CherryBlossomsBlossom::Fall)
        .Operation("Reset", &CherryBlossomsBlossom::Reset);
}

void CherryBlossomsBlossom::Awake()
{
    easerMove.Reset(GetComponentInChildren<EaserMove>(true));
    if (!easerMove)
    {
        engine::Log::Warning(GetGameObject().Path() + ": the blossom has no flower with an EaserMove");
        return;
    }
    defPos = easerMove->GetTransform().Position();
    fallPos = {defPos.x, fallPosY, defPos.z};
}

engine::ParticleSystem* CherryBlossomsBlossom::particle() const
{
    return GetComponentInChildren<engine::ParticleSystem>(true);
}

void CherryBlossomsBlossom::Play()
{
    if (CherryBlossomsMain* main = CherryBlossomsMain::Instance())
        main->TouchBlossom(this);
}

void CherryBlossomsBlossom::Fall()
{
    StopRoutine(_fallRoutine);
    _fallRoutine = StartRoutine(FallRoutine());
}

engine::Routine CherryBlossomsBlossom::FallRoutine()
{
    EaserMove* move = easerMove.Get();
    if (!move)
        co_return;
    move->tgtPos = fallPos;
    // The time follows from the distance, so the speed is the same from any height: from y = 3 to
    // -2 at 5 units a second takes 1 s. A speed of zero or less gives a duration of 0 and avoids
    // the division.
    move->duration = fallSpeed > 0.0f ? glm::distance(move->GetTransform().Position(), fallPos) / fallSpeed : 0.0f;
    move->EaseMove();
    // The lambda keeps the Ref and not the raw pointer, so the wait also ends if the flower goes
    // away meanwhile.
    const auto moving = [move = easerMove] { return move && move->isMoving; };
    co_await engine::WaitWhile{moving};
    if (EaserMove* flower = easerMove.Get())
        flower->GetGameObject().SetActive(false);
}

void CherryBlossomsBlossom::Reset()
{
    StopRoutine(_fallRoutine);
    _fallRoutine = {};
    if (EaserMove* move = easerMove.Get())
    {
        // A flower still on its way down must not go on falling from where it is put back.
        move->Stop();
        engine::Transform& flower = move->GetTransform();
        // At scale zero the flower is active but unseen after a reset; this class does not scale
        // it up again.
        flower.SetLocalScale({0.0f, 0.0f, 0.0f});
        move->GetGameObject().SetActive(true);
        flower.SetPosition(defPos);
    }
    if (engine::ParticleSystem* petals = particle(); petals && petals->IsPlaying())
        petals->Stop();
}
