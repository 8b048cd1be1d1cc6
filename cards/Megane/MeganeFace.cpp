/*
 * Passes a press and a release on to the sequence controller as "play" and "stop", and sets the
 * picture's scale whenever it is enabled.
 */
#include "cards/Megane/MeganeFace.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(MeganeFace)

void MeganeFace::Describe(engine::TypeBuilder<MeganeFace>&) {}

void MeganeFace::Start()
{
    soc = GetComponent<SequencialObjectController>();
}

void MeganeFace::OnEnable()
{
    // The base class goes first, so the scale set below is the one that stands.
    VyxBehaviour::OnEnable();
    GetTransform().SetLocalScale(glm::vec3(SHOWN_SCALE));
}

void MeganeFace::OnTouchBegan(engine::PointerEventData&)
{
    if (soc)
        soc->PlaySequence("play");
}

void MeganeFace::OnTouchEnd(engine::PointerEventData&)
{
    if (soc)
        soc->PlaySequence("stop");
}
