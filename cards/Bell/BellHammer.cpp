/*
 * Keeps the mascot's pose in step with the hammer and rearms it after a strike. isAttacked and
 * isStayBell are not raised here, only read or cleared.
 */
#include "cards/Bell/BellHammer.h"

#include "cards/Bell/BellMain.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(BellHammer)

void BellHammer::Describe(engine::TypeBuilder<BellHammer>& type)
{
    type.Field("isAttacked", &BellHammer::isAttacked)
        .Field("elapsedTime", &BellHammer::elapsedTime)
        .Field("isStayBell", &BellHammer::isStayBell);
}

void BellHammer::OnTouchBegan(engine::PointerEventData&)
{
    _held = true;
    engine::Log::Info("OnTouchBegan : Hammer");
    if (BellMain* main = BellMain::Instance())
        main->ChangeMofli(BellMain::MofliType::TOUCH);
}

void BellHammer::OnTouchEnd(engine::PointerEventData&)
{
    _held = false;
    if (BellMain* main = BellMain::Instance())
        main->ChangeMofli(BellMain::MofliType::BASE);
    // Letting go rearms the hammer at once, without the wait in Update.
    isAttacked = false;
    elapsedTime = 0.0f;
}

void BellHammer::Update()
{
    // Time spent touching the bell does not count, but what has already been counted is kept. At
    // 0.04 seconds a frame, the third frame away reaches 0.12 and rearms.
    if (!isAttacked || isStayBell)
        return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime < REARM_SECONDS)
        return;
    elapsedTime = 0.0f;
    isAttacked = false;
    if (BellMain* main = BellMain::Instance())
        main->ChangeMofli(_held ? BellMain::MofliType::TOUCH : BellMain::MofliType::BASE);
}
