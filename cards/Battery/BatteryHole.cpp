/*
 * Decides whether a battery or a lid belongs in one hole and takes it in. The trigger callbacks
 * mark the piece and tell it which hole it would go to; every frame Update runs FitTest on
 * Targetpiece, which BatteryInstancer and BatteryMain set. Fitting is the latch: while it is true
 * neither the stay callback nor the fit test does anything more, and Initialize opens the hole
 * again.
 */
#include "cards/Battery/BatteryHole.h"

#include "cards/Battery/BatteryPiece.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(BatteryHole)

void BatteryHole::Describe(engine::TypeBuilder<BatteryHole>& type)
{
    type.Field("correctRot", &BatteryHole::correctRot)
        .Field("correctBatteryType", &BatteryHole::correctBatteryType)
        .Field("Fitting", &BatteryHole::Fitting)
        .Field("Targetpiece", &BatteryHole::Targetpiece)
        .Field("br", &BatteryHole::br)
        .Operation("Initialize", &BatteryHole::Initialize)
        .Operation("RotationHole", &BatteryHole::RotationHole);
}

void BatteryHole::Initialize()
{
    Fitting = false;
}

void BatteryHole::RotationHole()
{
    if (correctRot == BatteryRotation::Rot0)
        correctRot = BatteryRotation::Rot180;
    else if (correctRot == BatteryRotation::Rot180)
        correctRot = BatteryRotation::Rot0;
}

float BatteryHole::DistanceTo(const engine::GameObject& object) const
{
    // Measured in x and y alone, so the depth a piece is drawn at does not count.
    return glm::distance(glm::vec2(GetTransform().Position()), glm::vec2(object.GetTransform().Position()));
}

void BatteryHole::OnTriggerStay2D(engine::Collider2D& other)
{
    BatteryPiece* piece = other.GetGameObject().GetComponentInParent<BatteryPiece>();
    if (!piece || Fitting)
        return;
    piece->isTouch = true;
    // Kept from the first stay after an exit: a battery turned inside the trigger then differs
    // from br and is passed over below until it is turned back or comes in anew.
    if (br == BatteryRotation::Null)
        br = piece->rotState;
    const bool isLid = piece->batteryType == BatteryType::COVER;
    if (!isLid && piece->IsMoving())
        return;
    // A button cell is round: either way up is the right way.
    const bool anyWay = piece->batteryType == BatteryType::BOT && correctBatteryType == BatteryType::BOT;
    if (!anyWay && (piece->rotState != correctRot || piece->rotState != br || piece->batteryType != correctBatteryType))
        return;
    piece->isCorrect = true;
    // Where triggers overlap the piece goes to the nearer hole; at equal distance the hole called
    // last gets it.
    const BatteryHole* current = piece->batteryHole.Get();
    if (!current || DistanceTo(piece->GetGameObject()) <= current->DistanceTo(piece->GetGameObject()))
        piece->batteryHole = this;
}

void BatteryHole::OnTriggerExit2D(engine::Collider2D& other)
{
    br = BatteryRotation::Null;
    BatteryPiece* piece = other.GetGameObject().GetComponentInParent<BatteryPiece>();
    if (!piece)
        return;
    piece->batteryHole = nullptr;
    piece->isCorrect = false;
    piece->isTouch = false;
}

bool BatteryHole::FitTest()
{
    engine::GameObject* target = Targetpiece.Get();
    BatteryPiece* piece = target ? target->GetComponent<BatteryPiece>() : nullptr;
    if (Fitting || !piece || DistanceTo(*target) >= FIT_DISTANCE)
        return false;
    const bool matches = piece->rotState == correctRot && piece->batteryType == correctBatteryType;
    const bool isLid = piece->batteryType == BatteryType::COVER;
    // A matching battery must be marked by the trigger, at rest and let go before it goes in; a
    // matching lid needs only to be near enough.
    const bool settled = piece->isCorrect && !piece->IsMoving() && !piece->IsGrabbed();
    const bool fits = matches ? (isLid || settled) : piece->batteryType == BatteryType::BOT;
    if (!fits)
        return false;
    Fitting = true;
    piece->FitInHole();
    target->GetTransform().SetPosition(GetTransform().Position());
    return true;
}

void BatteryHole::Update()
{
    FitTest();
}
