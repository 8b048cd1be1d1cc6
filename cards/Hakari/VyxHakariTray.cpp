/*
 * Launches the tray and the items on it in two stages. CheckFire, run when the tray or a weighed
 * item is let go, only sets reserveFire; the next FixedUpdate clears it and applies the impulses,
 * so several requests between two physics steps make one launch.
 */
#include "cards/Hakari/VyxHakariTray.h"

#include "cards/Hakari/VyxHakariBody.h"
#include "cards/Hakari/VyxHakariItem.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"

ENGINE_DEFINE_TYPE(VyxHakariTray)

void VyxHakariTray::Describe(engine::TypeBuilder<VyxHakariTray>& type)
{
    type.Field("fireForceSelf", &VyxHakariTray::fireForceSelf)
        .Field("fireForceItem", &VyxHakariTray::fireForceItem)
        .Field("hakariBody", &VyxHakariTray::hakariBody)
        .Field("fireSE", &VyxHakariTray::fireSE)
        .Operation("CheckFire", &VyxHakariTray::CheckFire);
}

void VyxHakariTray::Awake()
{
    VyxBehaviour::Awake();
    springJoint = GetComponent<engine::SpringJoint2D>();
}

void VyxHakariTray::CheckFire()
{
    // The rate must exceed the limit, not just equal it. A launch already reserved is not
    // withdrawn if the rate has dropped by the next step.
    if (hakariBody && hakariBody->Rate() > VyxHakariBody::FireRate())
        reserveFire = true;
}

void VyxHakariTray::TrayAddForce(glm::vec2 impulse)
{
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->AddForce(impulse, engine::ForceMode2D::Impulse);
}

void VyxHakariTray::FixedUpdate()
{
    if (!reserveFire)
        return;
    reserveFire = false;
    // Scaling by mass gives the weighed items equal speed: with the default 20, masses 0.5 and 2
    // get impulses 10 and 40, and both gain 20 units per second.
    for (VyxHakariItem* item : engine::FindObjectsOfType<VyxHakariItem>())
        if (item->State() == VyxHakariItem::ItemState::Measureing)
            if (engine::Rigidbody2D* body = item->GetRigidbody2D())
                body->AddForce({0.0f, fireForceItem * body->Mass()}, engine::ForceMode2D::Impulse);
    // Not scaled by mass, so a heavier tray kicks less: an impulse of 10 on mass 2 adds a speed of
    // 5.
    TrayAddForce({0.0f, fireForceSelf});
    if (AudioManager* audio = AudioManager::Instance(); audio && fireSE)
        audio->PlaySE(fireSE);
}

void VyxHakariTray::OnTouchBegan(engine::PointerEventData&) {}

void VyxHakariTray::OnTouchEnd(engine::PointerEventData&)
{
    CheckFire();
}
