/*
 * On a touch, plays a sound and puts a short-lived copy of a randomly drawn template at the
 * touched point, tilted 45 degrees to either side.
 */
#include "cards/Weather/WeatherStar.h"

#include "core/audio/AudioManager.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(WeatherStar)

void WeatherStar::Describe(engine::TypeBuilder<WeatherStar>& type)
{
    type.Field("instantiateObjects", &WeatherStar::instantiateObjects).Field("shootClip", &WeatherStar::shootClip);
}

void WeatherStar::OnTouchBegan(engine::PointerEventData& eventData)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && shootClip)
        audio->PlaySE(shootClip);
    const float angle = engine::Random::Value() > 0.5f ? SHOOT_ANGLE : -SHOOT_ANGLE;
    if (instantiateObjects.empty())
        return;
    // The result is used as an index without a further check, which relies on Range leaving out
    // its upper end.
    const int index = engine::Random::Range(0, static_cast<int>(instantiateObjects.size()));
    const std::shared_ptr<engine::GameObject>& original = instantiateObjects[static_cast<std::size_t>(index)];
    // An empty slot can be drawn, and the touch then gives only the sound.
    if (!original)
        return;
    engine::GameObject& copy = engine::Instantiate(*original, &GetTransform());
    // Taken from the raycast, so the streak starts at the finger wherever the template was placed.
    copy.GetTransform().SetPosition(eventData.pointerCurrentRaycast.worldPosition);
    copy.GetTransform().SetEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    engine::Destroy(copy, SHOOT_SECONDS);
}
