/*
 * Shows the mascot's poses. RappaMain starts a blow, which sets a pose and a countdown; Update
 * runs the countdown and returns to a resting pose. A touch on the mascot flips RappaMain's
 * isNormal, which also decides the next sound.
 */
#include "cards/Rappa/RappaMofli.h"

#include "cards/Rappa/RappaMain.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(RappaMofli)

void RappaMofli::Describe(engine::TypeBuilder<RappaMofli>&) {}

void RappaMofli::Start()
{
    main = engine::FindObjectOfType<RappaMain>();
    mofliAOS = GetComponent<ActiveObjectSelector>();
}

void RappaMofli::Show(int pose)
{
    if (mofliAOS)
        mofliAOS->SelectObjectByIndex(pose);
}

void RappaMofli::BlowNormal(int soundID)
{
    Show(soundID + 1);
    elapsedTime = NORMAL_BLOW_SECONDS;
    GetTransform().SetLocalScale(glm::vec3(BLOWING_SCALE));
}

void RappaMofli::BlowFool()
{
    Show(POSE_SILLY_BLOWING);
    elapsedTime = SILLY_BLOW_SECONDS;
    GetTransform().SetLocalScale(glm::vec3(BLOWING_SCALE));
}

void RappaMofli::StopBlow()
{
    // The flag is read at this moment, so a trumpet swapped in mid-blow still ends in the right
    // resting pose. Without a RappaMain the normal one is used.
    Show(!main || main->isNormal ? POSE_NORMAL : POSE_SILLY);
}

void RappaMofli::Update()
{
    if (elapsedTime <= 0.0f)
        return;
    elapsedTime -= engine::Time::deltaTime();
    if (elapsedTime < 0.0f)
        StopBlow();
}

void RappaMofli::OnTouchBegan(engine::PointerEventData&)
{
    if (!main)
        return;
    main->isNormal = !main->isNormal;
    Show(main->isNormal ? POSE_NORMAL : POSE_SILLY);
}
