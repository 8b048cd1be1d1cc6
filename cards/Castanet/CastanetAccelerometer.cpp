/*
 * Compares each acceleration reading with the one from the frame before through their dot product,
 * and when it is negative starts clapping and jittering on the listed castanets.
 */
#include "cards/Castanet/CastanetAccelerometer.h"

#include "cards/Castanet/CastanetBody.h"
#include "engine/input/Input.h"
#include "engine/object/TypeBuilder.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(CastanetAccelerometer)

void CastanetAccelerometer::Describe(engine::TypeBuilder<CastanetAccelerometer>& type)
{
    type.Field("Castanets", &CastanetAccelerometer::Castanets);
}

// The previous reading starts at zero, so the first frame never counts as a shake.
void CastanetAccelerometer::Update()
{
    // Saved before the new reading overwrites it; a reading dotted with itself is never negative.
    preAcceleration = Acceleration;
    Acceleration = engine::Input::Acceleration();
    DotProduct = glm::dot(Acceleration, preAcceleration);
    // (0, -1, 0) followed by (0, 0.5, 0) gives -0.5 and counts; an exact right angle gives 0 and
    // does not.
    if (DotProduct >= 0.0f)
        return;
    for (const auto& castanet : Castanets)
        if (engine::GameObject* object = castanet.Get())
            if (CastanetBody* body = object->GetComponent<CastanetBody>())
            {
                body->PlaySeq(SHAKE_SECONDS);
                body->Shake(SHAKE_SECONDS, SHAKE_MAGNITUDE);
            }
}
