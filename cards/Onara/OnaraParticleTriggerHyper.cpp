/*
 * Plays one sound effect for contacts of either kind: the trigger and collision callbacks both end
 * in the same Play, and neither looks at what was hit.
 */
#include "cards/Onara/OnaraParticleTriggerHyper.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OnaraParticleTriggerHyper)

void OnaraParticleTriggerHyper::Describe(engine::TypeBuilder<OnaraParticleTriggerHyper>& type)
{
    type.Field("onaraSE", &OnaraParticleTriggerHyper::onaraSE);
}

void OnaraParticleTriggerHyper::OnTriggerEnter3D(engine::Collider3D&)
{
    Play();
}

void OnaraParticleTriggerHyper::OnCollisionEnter3D(const engine::Collision3D&)
{
    Play();
}

void OnaraParticleTriggerHyper::Play() const
{
    // Without an audio manager the contact passes silently.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(onaraSE);
}
