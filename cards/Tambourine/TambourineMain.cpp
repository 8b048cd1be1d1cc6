/*
 * Turns touches on the tambourine into sounds and into reactions of the mascot. Touches that begin
 * or enter go to Hit, those that end or leave go to Release, and the three move events go to
 * Shake. Shake compares the body's speed with that of its previous call, so its thresholds are per
 * event, not per second. The mascot's own state decides whether jerks are counted and whether a
 * release makes it fall.
 */
#include "cards/Tambourine/TambourineMain.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(TambourineMain)

void TambourineMain::Describe(engine::TypeBuilder<TambourineMain>& type)
{
    type.Field("HitSound", &TambourineMain::HitSound)
        .Field("ShakeSound", &TambourineMain::ShakeSound)
        .Field("ShakeCounter", &TambourineMain::ShakeCounter)
        .Field("PlaySE", &TambourineMain::PlaySE);
}

TambourineMofli* TambourineMain::Mofli()
{
    if (!_mofli)
        _mofli = engine::FindObjectOfType<TambourineMofli>();
    return _mofli.Get();
}

int TambourineMain::HitZone(float distance)
{
    // Compared in double, as the radii are: the float nearest 4.2 is slightly below it and so
    // counts as ring, while 5.0 is rim.
    const double d = distance;
    if (d < CENTRE_RADIUS)
        return 0;
    if (d < RING_RADIUS)
        return 1;
    return 2;
}

void TambourineMain::Hit(const engine::PointerEventData& eventData)
{
    glm::vec2 centre(GetTransform().Position());
    // The middle of the drawn sprite is preferred to the object's position, which may lie off
    // centre. Depth is dropped from both points, so only the distance on the plane counts.
    if (const engine::SpriteRenderer* sprite = GetSpriteRenderer())
        centre = glm::vec2(sprite->GetBounds().center);
    const float distance = glm::distance(centre, glm::vec2(VyxExtendMethod::GetWorldPosition(&eventData)));
    const std::size_t zone = static_cast<std::size_t>(HitZone(distance));
    // With fewer than three sounds the outer zones are silent, but the mascot still reacts.
    if (AudioManager* audio = AudioManager::Instance(); audio && zone < HitSound.size())
        audio->PlaySE(HitSound[zone]);
    if (TambourineMofli* mofli = Mofli())
        mofli->OnTapTambourine();
}

void TambourineMain::Release()
{
    if (TambourineMofli* mofli = Mofli(); mofli && mofli->state() == TambourineMofliState::KURAKURA)
        mofli->Falldown();
}

void TambourineMain::Shake()
{
    const engine::Rigidbody2D* body = GetRigidbody2D();
    const float speed = body ? body->Speed() : 0.0f;
    curMagnitude = speed;
    TambourineMofli* mofli = Mofli();
    const bool dizzy = mofli && mofli->state() == TambourineMofliState::KURAKURA;
    // The flag makes one continuous rise count once: speeds 0, 16, 32 are a single jerk though
    // both steps exceed 15. A rise of exactly 15 is not enough.
    if (!PlaySE && speed - preMagnitude > JERK_SPEED_RISE)
    {
        PlaySE = true;
        if (AudioManager* audio = AudioManager::Instance())
            handle = audio->PlayManageSE(ShakeSound, handle);
        StartRoutine(JingleAgain());
        if (!dizzy)
            ++ShakeCounter;
    }
    // The eleventh counted jerk passes the limit of ten. Jerks made while the mascot is dizzy
    // don't count, so after a hit calms it the count starts from 0.
    if (!dizzy && ShakeCounter > DIZZY_AFTER)
    {
        if (mofli)
            mofli->Kurakura();
        ShakeCounter = 0;
    }
    // Only a falling speed ends the jerk; a steady one keeps the flag set.
    if (speed - preMagnitude < 0.0f)
        PlaySE = false;
    // Stored last, because the tests above need the previous call's speed.
    preMagnitude = curMagnitude;
}

// Waits for the managed jingle to finish, then plays the sound once more and ends. The handle is
// read afresh at each physics step, so if another jerk replaces it, the newer sound is the one
// waited for.
engine::Routine TambourineMain::JingleAgain()
{
    for (;;)
    {
        co_await engine::WaitPhysicsStep{};
        AudioManager* audio = AudioManager::Instance();
        if (!audio)
            co_return;
        if (!audio->IsPlayingSE(handle))
        {
            audio->PlaySE(ShakeSound);
            co_return;
        }
    }
}

void TambourineMain::OnTouchBegan(engine::PointerEventData& eventData)
{
    Hit(eventData);
}

void TambourineMain::OnTouchEnter(engine::PointerEventData& eventData)
{
    Hit(eventData);
}

void TambourineMain::OnTouchEnd(engine::PointerEventData&)
{
    Release();
}

void TambourineMain::OnTouchLeave(engine::PointerEventData&)
{
    Release();
}

void TambourineMain::OnTouchMove(engine::PointerEventData&)
{
    Shake();
}

void TambourineMain::OnTouchMoveBegan(engine::PointerEventData&)
{
    Shake();
}

void TambourineMain::OnTouchMoveEnd(engine::PointerEventData&)
{
    Shake();
}
