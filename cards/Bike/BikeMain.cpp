/*
 * Turns the wheel's spin into the speed that the scenery reads, adds that speed up to time the
 * rattle, and sets the pedals level again after the crank has turned them.
 */
#include "cards/Bike/BikeMain.h"

#include "cards/Bike/BikePedal.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <cmath>

ENGINE_DEFINE_TYPE(BikeMain)

void BikeMain::Describe(engine::TypeBuilder<BikeMain>& type)
{
    type.Field("tgtWheel", &BikeMain::tgtWheel)
        .Field("speedRate", &BikeMain::speedRate)
        .Field("karakaraSE", &BikeMain::karakaraSE)
        .Field("seDistanceSpan", &BikeMain::seDistanceSpan);
}

void BikeMain::Update()
{
    const engine::Rigidbody2D* wheel = tgtWheel.Get();
    speed = (wheel ? wheel->AngularVelocity() : 0.0f) * speedRate;
    // Counted once a rendered frame, not by time.
    seDistance += speed;
    // The sum is signed, so turning back undoes forward travel. At a speed of 0.5 and a span of 2,
    // the rattle plays on the fifth frame, when the sum reaches 2.5.
    if (std::abs(seDistance) > seDistanceSpan)
    {
        seDistance = 0.0f;
        if (AudioManager* audio = AudioManager::Instance(); audio && karakaraSE)
            audio->PlaySE(karakaraSE);
    }
    for (BikePedal* pedal : engine::FindObjectsOfType<BikePedal>())
        pedal->GetTransform().SetEulerAngles(glm::vec3(0.0f));
}
