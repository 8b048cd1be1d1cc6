/*
 * Reacts when the tip enters a collider whose object carries MagicMofli. The hit is passed to the
 * MagicMain found in Start, a sound is played and a copy of kiraObj is left at the tip. Other
 * colliders are dropped before anything happens.
 */
#include "cards/Magic/MagicStick.h"

#include "cards/Magic/MagicMain.h"
#include "cards/Magic/MagicMofli.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/Log.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_DEFINE_TYPE(MagicStick)

void MagicStick::Describe(engine::TypeBuilder<MagicStick>& type)
{
    type.Field("stickSE", &MagicStick::stickSE).Field("kiraObj", &MagicStick::kiraObj);
}

void MagicStick::Start()
{
    main = engine::FindObjectOfType<MagicMain>();
}

void MagicStick::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!other.GetGameObject().GetComponent<MagicMofli>())
        return;
    engine::Log::Info("stickHit!!");
    if (MagicMain* controller = main.Get())
        controller->StickHit();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(stickSE);
    if (kiraObj)
    {
        engine::Transform& sparkle = engine::Instantiate(*kiraObj).GetTransform();
        sparkle.SetPosition(GetTransform().Position());
        // The quaternion takes w first, so this is no rotation: the sparkle stands upright however
        // the wand is turned.
        sparkle.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}
