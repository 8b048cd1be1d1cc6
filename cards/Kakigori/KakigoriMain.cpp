#include "cards/Kakigori/KakigoriMain.h"

#include "cards/Kakigori/KakigoriHandle.h"
#include "cards/Kakigori/KakigoriIce.h"
#include "cards/Kakigori/KakigoriMofli.h"
#include "cards/Kakigori/KakigoriUtsuwa.h"
#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/content/ContentManager.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxSpriteSwap.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

ENGINE_DEFINE_TYPE(KakigoriMain)

void KakigoriMain::Describe(engine::TypeBuilder<KakigoriMain>& type)
{
    type.Field("mofli", &KakigoriMain::mofli)
        .Field("handle", &KakigoriMain::handle)
        .Field("ice", &KakigoriMain::ice)
        .Field("utsuwa", &KakigoriMain::utsuwa)
        .Field("flakeSequence", &KakigoriMain::flakeSequence)
        .Field("flakeSeqThreshold", &KakigoriMain::flakeSeqThreshold)
        .Field("shaveSoundThreshold", &KakigoriMain::shaveSoundThreshold)
        .Field("modeGroupMove", &KakigoriMain::modeGroupMove)
        .Field("modeChangeClip", &KakigoriMain::modeChangeClip)
        .Field("shaveClip", &KakigoriMain::shaveClip)
        .Field("reservedState", &KakigoriMain::reservedState)
        .Field("currentState", &KakigoriMain::currentState)
        .Field("needHandleRot", &KakigoriMain::needHandleRot)
        .Field("totalHandleRot", &KakigoriMain::totalHandleRot)
        .Operation("ChangState", &KakigoriMain::ChangState)
        .Operation("OnHandleRotate", &KakigoriMain::OnHandleRotate)
        .Operation("OnHandleRelease", &KakigoriMain::OnHandleRelease)
        .Operation("OnUtsuwaSyrupPour", &KakigoriMain::OnUtsuwaSyrupPour)
        .Operation("OnUtsuwaEat", &KakigoriMain::OnUtsuwaEat);
}

namespace
{

bool IsMoving()
{
    const ContentManager* content = ContentManager::Instance();
    return content && content->IsMoving();
}

KakigoriMofli::Mode ModeOf(KakigoriMain::SyrupType mix)
{
    using Mode = KakigoriMofli::Mode;
    using Syrup = KakigoriMain::SyrupType;
    switch (mix)
    {
    case Syrup::Berry:
        return Mode::Berry;
    case Syrup::Lemon:
        return Mode::Lemon;
    case Syrup::Orange:
        return Mode::Orange;
    case Syrup::Hawaii:
        return Mode::Hawaii;
    case Syrup::Grape:
        return Mode::Grape;
    case Syrup::Melon:
        return Mode::Melon;
    case Syrup::Black:
        return Mode::Black;
    case Syrup::None:
        break;
    }
    return Mode::Syrup;
}

} // namespace

void KakigoriMain::PlaySE(const std::shared_ptr<engine::AudioClip>& clip) const
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
}

void KakigoriMain::Start()
{
    if (KakigoriMofli* mascot = mofli.Get())
        mascot->SetMode(KakigoriMofli::Mode::Shave);
    reservedState = State::Shaving;
    if (ContentManager* content = ContentManager::Instance())
        content->PlayIn();
}

void KakigoriMain::Update()
{
    if (IsMoving())
        return;
    if (reservedState != State::None)
    {
        EndState(currentState);
        currentState = reservedState;
        reservedState = State::None;
        StartState(currentState);
    }
    UpdateState(currentState);
}

void KakigoriMain::StartState(State state)
{
    switch (state)
    {
    case State::Shaving:
        totalHandleRot = 0.0f;
        if (KakigoriHandle* crank = handle.Get())
            crank->SetIsEnabled(true);
        break;
    case State::MoveToEating:
        if (EaserMove* move = modeGroupMove.Get())
            move->EaseMove(glm::vec3(EATING_SIDE_X, 0.0f, 0.0f));
        PlaySE(modeChangeClip);
        break;
    case State::Eating:
        if (KakigoriUtsuwa* cup = utsuwa.Get())
            cup->SetEat(0);
        if (KakigoriMofli* mascot = mofli.Get())
            mascot->SetMode(KakigoriMofli::Mode::Syrup);
        break;
    case State::MoveToShaving:
        if (KakigoriHandle* crank = handle.Get())
            crank->Reset();
        if (KakigoriIce* block = ice.Get())
            block->Rotate(0.0f);
        if (KakigoriMofli* mascot = mofli.Get())
        {
            mascot->SetMode(KakigoriMofli::Mode::Shave);
            if (VyxSpriteSwap* swap = mascot->spriteSwap.Get())
                swap->RefleshSprite();
        }
        if (EaserMove* move = modeGroupMove.Get())
            move->EaseMove(glm::vec3(0.0f));
        PlaySE(modeChangeClip);
        break;
    case State::None:
        break;
    }
}

void KakigoriMain::EndState(State state)
{
    if (state == State::Eating)
    {
        if (KakigoriUtsuwa* cup = utsuwa.Get())
            cup->Reset();
    }
    else if (state == State::Shaving)
    {
        if (KakigoriHandle* crank = handle.Get())
        {
            crank->SetIsEnabled(false);
            if (engine::Rigidbody2D* body = crank->GetRigidbody2D())
                body->SetAngularVelocity(0.0f);
        }
        if (SequencialObjectController* flakes = flakeSequence.Get(); flakes && flakes->curSeqObj)
            flakes->curSeqObj->loopable = false;
    }
}

void KakigoriMain::UpdateState(State state)
{
    switch (state)
    {
    case State::Shaving:
    {
        const float rate = makeRate();
        if (KakigoriUtsuwa* cup = utsuwa.Get())
            cup->SetMaking(rate);
        const KakigoriHandle* crank = handle.Get();
        if (crank && !crank->IsGrabbed() && rate >= 1.0f)
            reservedState = State::MoveToEating;
        UpdateFlakes();
        break;
    }
    case State::MoveToEating:
        if (const EaserMove* move = modeGroupMove.Get(); !move || !move->isMoving)
            reservedState = State::Eating;
        break;
    case State::MoveToShaving:
        if (const EaserMove* move = modeGroupMove.Get(); !move || !move->isMoving)
            reservedState = State::Shaving;
        break;
    case State::Eating:
    case State::None:
        break;
    }
}

void KakigoriMain::UpdateFlakes()
{
    SequencialObjectController* flakes = flakeSequence.Get();
    const KakigoriHandle* crank = handle.Get();
    if (!flakes || !crank)
        return;
    const float speed = std::abs(crank->rotSpeed());
    if (flakeSeqThreshold < speed && !flakes->isPlaying)
    {
        flakes->PlaySequence(0);
        if (flakes->curSeqObj)
            flakes->curSeqObj->loopable = true;
        return;
    }
    if (flakeSeqThreshold > speed && flakes->isPlaying && flakes->curSeqObj)
        flakes->curSeqObj->loopable = false;
}

void KakigoriMain::OnHandleRotate(float angle)
{
    const float old = totalHandleRot;
    totalHandleRot = old + std::abs(angle);
    if (std::abs(shaveSoundThreshold) > 1e-6f &&
        std::floor(old / shaveSoundThreshold) != std::floor(totalHandleRot / shaveSoundThreshold))
        PlaySE(shaveClip);
    if (KakigoriIce* block = ice.Get())
        if (const KakigoriHandle* crank = handle.Get())
            block->Rotate(crank->currentRotation());
}

void KakigoriMain::OnUtsuwaSyrupPour(SyrupType currentSyrupType)
{
    KakigoriMofli* mascot = mofli.Get();
    const KakigoriUtsuwa* cup = utsuwa.Get();
    if (!mascot || !cup)
        return;
    if (cup->eatCount() == 0)
        mascot->SetMode(ModeOf(currentSyrupType));
    else if (currentSyrupType == SyrupType::Black && mascot->currentMode() == KakigoriMofli::Mode::Umai)
        mascot->SetMode(KakigoriMofli::Mode::Mazui);
}

void KakigoriMain::OnUtsuwaEat(int eatCount, bool finish)
{
    if (eatCount == 1)
        if (KakigoriMofli* mascot = mofli.Get())
        {
            const KakigoriUtsuwa* cup = utsuwa.Get();
            const bool black = cup && cup->currentSyrup() == SyrupType::Black;
            mascot->SetMode(black ? KakigoriMofli::Mode::Mazui : KakigoriMofli::Mode::Umai);
        }
    if (finish)
        reservedState = State::MoveToShaving;
}
