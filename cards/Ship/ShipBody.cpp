/*
 * Turns the ship's rotation into pictures and sounds. Finger moves and the release run
 * CheckRotation, which asks ShipMain for a new underside, decides whether the ship is upright and
 * gives the snap its target. A touch start relies on the upright flag left by the last such check.
 * The whistle and the turning-over sound share one handle, while the whale's loop has its own, so
 * lifting the finger stops that loop alone.
 */
#include "cards/Ship/ShipBody.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

#include <cmath>

ENGINE_DEFINE_TYPE(ShipBody)

void ShipBody::Describe(engine::TypeBuilder<ShipBody>& type)
{
    type.Field("scaleRoot", &ShipBody::scaleRoot)
        .Field("whaleSOC", &ShipBody::whaleSOC)
        .Field("whistleSOC", &ShipBody::whistleSOC)
        .Field("shipSE", &ShipBody::shipSE)
        .Field("whaleSE", &ShipBody::whaleSE)
        .Field("zapanSE", &ShipBody::zapanSE);
}

void ShipBody::Start()
{
    main = engine::FindObjectOfType<ShipMain>();
    body = GetRigidbody2D();
    tsrs = GetComponent<VyxRotationSnap>();
    aos = GetComponent<ActiveObjectSelector>();
}

long long ShipBody::NearestHalfTurn(float degrees)
{
    // In the default rounding mode 90 degrees (0.5) gives 0, 100 gives 1 and 270 (1.5) gives 2.
    return static_cast<long long>(std::nearbyint(static_cast<double>(degrees) / 180.0));
}

void ShipBody::CheckRotation()
{
    const float r = body ? body->Rotation() : 0.0f;
    // CheckState is called before aos is tested, so ShipMain's state moves on even without a
    // selector.
    if (main)
        if (const int underside = main->CheckState(r); underside >= 0 && aos)
            aos->SelectObjectByIndex(underside);
    const long long d = NearestHalfTurn(r);
    // Even half turns are upright: 350 degrees gives 2, upright, and 200 gives 1, upside down. For
    // -180 the remainder is -1, which is also not 0.
    isShip = d % 2 == 0;
    if (isShip != isShipPrev)
    {
        isShipPrev = isShip;
        if (AudioManager* audio = AudioManager::Instance(); audio && zapanSE)
            handle = audio->PlayManageSE(zapanSE, handle);
    }
    // The target keeps its whole turns: 350 degrees settles on 360, not on 0.
    if (tsrs)
        tsrs->SetTgtRotation(static_cast<float>(d) * 180.0f);
}

void ShipBody::OnTouchBegan(engine::PointerEventData&)
{
    if (scaleRoot)
        scaleRoot->SetLocalScale(glm::vec3(TOUCHED_SCALE));
    AudioManager* audio = AudioManager::Instance();
    if (isShip)
    {
        if (whistleSOC)
            whistleSOC->PlaySequence("play");
        if (audio && shipSE)
            handle = audio->PlayManageSE(shipSE, handle);
        return;
    }
    // Upside down over the island, a touch makes no sound.
    if (!main || !main->IsWhale())
        return;
    if (whaleSOC)
        whaleSOC->PlaySequence("play");
    if (audio && whaleSE)
        whaleHandle = audio->PlayManageSE(whaleSE, whaleHandle, AudioPlayOption::Loop());
}

void ShipBody::OnTouchMove(engine::PointerEventData&)
{
    CheckRotation();
}

void ShipBody::OnTouchEnd(engine::PointerEventData&)
{
    // The finger may rest before it lifts while the ship still turns, so the half turn it settles on is taken
    // from where the ship is now rather than at the last move.
    CheckRotation();
    if (whaleSOC)
        whaleSOC->PlaySequence("stop");
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopManageSE(whaleHandle);
}
