/*
 * Cross-fades two fixed SE channels by rewriting both volumes from mixRate in each update, so a
 * change of the rate is heard from the next update on.
 */
#include "cards/Onara/OnaraSEMixierHyper.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OnaraSEMixierHyper)

engine::Ref<OnaraSEMixierHyper> OnaraSEMixierHyper::Instance;

void OnaraSEMixierHyper::Describe(engine::TypeBuilder<OnaraSEMixierHyper>& type)
{
    type.Field("mixRate", &OnaraSEMixierHyper::mixRate);
}

void OnaraSEMixierHyper::Start()
{
    Instance = this;
    handles = {AudioHandle{1, AudioType::SE}, AudioHandle{2, AudioType::SE}};
}

void OnaraSEMixierHyper::Update()
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    // The two volumes add up to 1: a mixRate of 0.25 gives 0.75 and 0.25.
    audio->SetVolumeSE(handles[0], 1.0f - mixRate);
    audio->SetVolumeSE(handles[1], mixRate);
}
