/*
 * Runs one draggable piece from touch to verdict. A touch lifts the piece. The release starts a
 * routine that waits for the body to slow, then either lets the snap pull it into batteryHole or
 * flies it back to its tray slot, turned round. isCorrect and batteryHole are only read here, so
 * the verdict rests on what they hold when the routine gets there. FitInHole freezes a fitted
 * piece and, for a battery, asks the slot for a replacement. The lid shares this path but has no
 * face, turn or refill, hence the many IsLid branches.
 */
#include "cards/Battery/BatteryPiece.h"

#include "cards/Battery/BatteryHole.h"
#include "cards/Battery/BatteryInstancer.h"
#include "cards/Battery/BatteryItem.h"
#include "cards/Battery/BatteryMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxElement.h"

ENGINE_DEFINE_TYPE(BatteryPiece)

void BatteryPiece::Describe(engine::TypeBuilder<BatteryPiece>& type)
{
    type.Field("batteryBase", &BatteryPiece::batteryBase)
        .Field("rotState", &BatteryPiece::rotState)
        .Field("easerMove", &BatteryPiece::easerMove)
        .Field("curFace", &BatteryPiece::curFace)
        .Field("batteryFace", &BatteryPiece::batteryFace)
        .Field("smileDur", &BatteryPiece::smileDur)
        .Field("openMouth", &BatteryPiece::openMouth)
        .Field("batteryType", &BatteryPiece::batteryType)
        .Field("batteryInstancer", &BatteryPiece::batteryInstancer)
        .Field("batteryHole", &BatteryPiece::batteryHole)
        .Field("isCorrect", &BatteryPiece::isCorrect)
        .Field("DefPos", &BatteryPiece::DefPos)
        .Field("FitSE", &BatteryPiece::FitSE)
        .Field("queue", &BatteryPiece::queue)
        .Field("isTouch", &BatteryPiece::isTouch)
        .Operation("FitInHole", &BatteryPiece::FitInHole)
        .Operation("RotationPiece", &BatteryPiece::RotationPiece)
        .Operation("VyxPositionSnapActivator", &BatteryPiece::VyxPositionSnapActivator)
        .Operation("Clear", &BatteryPiece::Clear)
        .Operation("Initialize", &BatteryPiece::Initialize)
        .Operation("GameClear", &BatteryPiece::GameClear);
}

void BatteryPiece::Awake()
{
    if (!easerMove)
        easerMove = GetComponent<EaserMove>();
    // The lid is switched on where it belongs; its spring must not pull it anywhere else before its first frame.
    if (auto* snap = GetComponent<VyxPositionSnap>(); snap && IsLid())
        snap->tgtPos = glm::vec2(GetTransform().Position());
}

// The card is searched for once and then kept. While none is found, each call searches again and
// returns null, so callers test the result.
BatteryMain* BatteryPiece::Main()
{
    if (!_main)
        _main = engine::FindObjectOfType<BatteryMain>();
    return _main.Get();
}

void BatteryPiece::Start()
{
    // This is the home that Initialize and the lid's return flight go back to, so the piece must
    // already stand in its place when Start runs.
    DefPos = GetTransform().Position();
    // Every picture of the piece, the turning one and the faces too, so the whole battery draws over the toy.
    for (engine::SpriteRenderer* sprite : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->GetMaterial().renderQueue = queue;
    _snap = GetComponent<VyxPositionSnap>();
    if (IsLid())
    {
        // Released near its place, the lid is pulled home, wherever the toy has brought it.
        if (VyxPositionSnap* snap = _snap.Get())
            snap->tgtPos = glm::vec2(DefPos);
    }
    else
    {
        if (engine::GameObject* base = batteryBase.Get())
            _rotator = base->GetComponent<EaserRotate>();
        if (EaserRotate* rotator = _rotator.Get())
            rotator->duration = TURN_SECONDS;
        if (EaserMove* move = easerMove.Get())
            move->duration = MOVE_SECONDS;
        // The battery takes the layer of the toy on the card at this moment.
        if (BatteryMain* main = Main(); main && main->curBatteryItem)
            GetGameObject().SetLayer(main->curBatteryItem->GetGameObject().Layer());
    }
    Main();
}

// A missing mover or rotator counts as standing still, so a lid, which is given no rotator, can
// only be moving by its position tween.
bool BatteryPiece::IsMoving() const
{
    const EaserMove* move = easerMove.Get();
    const EaserRotate* rotator = _rotator.Get();
    return (move && move->isMoving) || (rotator && rotator->isRotating);
}

void BatteryPiece::Update()
{
    const engine::SpriteRenderer* sprite = GetSpriteRenderer();
    seenByMainCamera = sprite && sprite->IsSeenByMainCamera();
    // In its first frame the lid has not been drawn yet, which says nothing about where it is; and a lid in its
    // place leaves with its toy.
    if (IsLid() && _started && !_fitted && !seenByMainCamera && !isCorrect)
    {
        // The flight is begun only when none is running. Otherwise each frame out of view would
        // start the half second afresh.
        EaserMove* move = easerMove.Get();
        if (move && !move->isMoving)
            move->EaseMove(DefPos, LID_HOME_SECONDS);
    }
    // Set after the test above, so the first Update skips the lid's return and later ones allow
    // it.
    _started = true;
    // The radius is rewritten every frame from isCorrect: 100 while the piece is right for its
    // hole, 2 otherwise. A value set elsewhere lasts only until the next Update.
    if (VyxPositionSnap* snap = _snap.Get())
        snap->snapAreaRad = isCorrect ? CATCH_RADIUS : LOOSE_RADIUS;
    FaceUpdate();
}

// Takes the piece out of play: the body is stopped and made kinematic, touch is switched off, and
// _fitted keeps Update from sending a lid home. Initialize undoes the position, body and _fitted
// part.
void BatteryPiece::FitInHole()
{
    _fitted = true;
    if (engine::Rigidbody2D* body = GetRigidbody2D())
    {
        body->SetVelocity(glm::vec2(0.0f));
        body->SetIsKinematic(true);
    }
    if (!FitSE.empty())
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySE(FitSE[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(FitSE.size())))]);
    if (VyxElement* element = TouchElement())
        element->SetEnabled(false);
    SetIsEnabled(false);
    // A button cell taken in while still held never hears its release.
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    // What follows concerns batteries only: the open mouth, the tray's list and the refill.
    if (IsLid())
        return;
    ChangeFace(Face::OPEN);
    // Fitted, it belongs to the toy: the card must not destroy it with the tray's batteries.
    if (BatteryMain* main = Main())
        main->ForgetPiece(*this);
    StartRoutine(RefillRoutine());
}

// Waits for the end of the frame, so the slot makes its new battery after FitInHole has finished
// and the card has forgotten this one. A piece without a slot is not replaced.
engine::Routine BatteryPiece::RefillRoutine()
{
    co_await engine::WaitEndOfFrame{};
    if (BatteryInstancer* slot = batteryInstancer.Get())
        slot->Instantiate();
}

void BatteryPiece::ChangeFace(Face face)
{
    // Asking for the face already worn changes nothing, so a repeated GameClear does not disturb
    // the smile.
    if (face == curFace)
        return;
    curFace = face;
    for (const auto& object : batteryFace)
        if (object)
            object->SetActive(false);
    // The enum value doubles as the index into batteryFace. If the list is too short or the entry
    // is empty, no face is left showing.
    const auto index = static_cast<std::size_t>(face);
    if (index < batteryFace.size() && batteryFace[index])
        batteryFace[index]->SetActive(true);
    if (face == Face::SMILE)
        if (VyxPositionSnap* snap = _snap.Get())
            snap->snapAreaRad = CATCH_RADIUS;
}

// Alternates the two smile pictures, entries 2 and 3, counting calls rather than seconds. With
// smileDur at 0 and the mouth closed, calls 1 to 30 show entry 3; the 30th flips openMouth, and
// calls 31 to 60 show entry 2.
void BatteryPiece::FaceUpdate()
{
    if (curFace != Face::SMILE)
        return;
    constexpr std::size_t SMILE_OPEN = 2;
    constexpr std::size_t SMILE_CLOSED = 3;
    if (batteryFace.size() > SMILE_CLOSED && batteryFace[SMILE_OPEN] && batteryFace[SMILE_CLOSED])
    {
        batteryFace[SMILE_OPEN]->SetActive(openMouth);
        batteryFace[SMILE_CLOSED]->SetActive(!openMouth);
    }
    if (++smileDur >= SMILE_FRAMES)
    {
        smileDur = 0;
        openMouth = !openMouth;
    }
}

// rotState flips at once, without waiting for the tween, and flips even when there is no rotator.
// Two calls therefore bring it back to Rot0, while Null stays Null.
void BatteryPiece::RotationPiece()
{
    EaserRotate* rotator = _rotator.Get();
    switch (rotState)
    {
    case BatteryRotation::Rot0:
        if (rotator)
            rotator->EaseRotate(glm::vec3(0.0f, 0.0f, 180.0f));
        rotState = BatteryRotation::Rot180;
        break;
    case BatteryRotation::Rot180:
        // The second half turn aims at 360 rather than 0, so the angle goes on rising from 180
        // instead of running back.
        if (rotator)
            rotator->EaseRotate(glm::vec3(0.0f, 0.0f, 360.0f));
        rotState = BatteryRotation::Rot0;
        break;
    case BatteryRotation::Null:
        break;
    }
}

void BatteryPiece::VyxPositionSnapActivator(bool val)
{
    // _snap is filled in Start, so a call before that looks the component up directly.
    if (VyxPositionSnap* snap = _snap ? _snap.Get() : GetComponent<VyxPositionSnap>())
        snap->SetEnabled(val);
}

void BatteryPiece::Clear()
{
    if (auto* sequence = GetComponent<SequencialObjectController>())
        sequence->PlaySequence(CLEAR_SEQUENCE);
}

// Puts the piece back at DefPos, able to be dragged and moved by physics again. DefPos must have
// been recorded by then.
void BatteryPiece::Initialize()
{
    GetTransform().SetPosition(DefPos);
    SetIsEnabled(true);
    if (auto* drag = GetComponent<VyxDragable>())
        drag->SetEnabled(true);
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->SetIsKinematic(false);
    _fitted = false;
}

void BatteryPiece::GameClear()
{
    if (!IsLid())
        ChangeFace(Face::SMILE);
}

void BatteryPiece::SetSortingOrder(int order)
{
    if (auto* group = GetComponent<engine::SortingGroup>())
        group->sortingOrder = order;
}

void BatteryPiece::OnTouchBegan(engine::PointerEventData&)
{
    GetTransform().SetLocalScale(glm::vec3(PRESS_SCALE));
    if (IsLid())
        return;
    // The raised order and the zero z are both set before the card's NormalizePieceOrder is
    // called, so it finds this piece already in its pressed state.
    SetSortingOrder(PRESS_ORDER);
    glm::vec3 position = GetTransform().Position();
    position.z = 0.0f;
    GetTransform().SetPosition(position);
    if (BatteryMain* main = Main())
        main->NormalizePieceOrder();
}

// Nothing is judged here, since a thrown piece may still be travelling; the routine decides once
// it has slowed.
void BatteryPiece::OnTouchEnd(engine::PointerEventData&)
{
    StartRoutine(RELEASE_ROUTINE, ReleaseRoutine());
}

engine::Routine BatteryPiece::ReleaseRoutine()
{
    // Speed is checked once a frame. At 40, 22 and then 14 the routine waits twice and judges on
    // the third check, as 14 is within the limit of 15. Without a body it judges at once.
    while (const engine::Rigidbody2D* body = GetRigidbody2D())
    {
        if (body->Speed() <= JUDGE_SPEED)
            break;
        co_await engine::WaitEndOfFrame{};
    }
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (isCorrect)
    {
        // An earlier miss may have switched the snap off, so it is switched on before it gets its
        // target.
        VyxPositionSnapActivator(true);
        if (VyxPositionSnap* snap = _snap.Get())
        {
            if (const BatteryHole* hole = batteryHole.Get())
                snap->tgtPos = glm::vec2(hole->GetTransform().Position());
            snap->snapAreaRad = CATCH_RADIUS;
        }
        co_return;
    }
    // A misplaced lid gets no sound, turn or flight here; its snap and the check in Update bring
    // it home.
    if (IsLid())
        co_return;
    if (isTouch)
        if (BatteryMain* main = Main())
            main->PlayInCorrectSE();
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->SetVelocity(glm::vec2(0.0f)); // else the body drifts on once the flight home has ended
    if (EaserMove* move = easerMove.Get())
        if (const BatteryInstancer* slot = batteryInstancer.Get())
            move->EaseMove(slot->SlotPosition());
    RotationPiece();
    // The snap goes off for the flight home, so that it does not pull against the tween.
    VyxPositionSnapActivator(false);
}
