/*
 * Passes each key the picture and sound at its own index in the new form's set.
 */
#include "cards/Mokkin/MokkinRoot.h"

#include "engine/object/TypeBuilder.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(MokkinRoot)

void MokkinRoot::Describe(engine::TypeBuilder<MokkinRoot>& type)
{
    type.Field("assetSets", &MokkinRoot::assetSets).Field("mokkinKeys", &MokkinRoot::mokkinKeys);
}

void MokkinRoot::OnChangeState(MokkinState state)
{
    const auto set = std::find_if(assetSets.begin(), assetSets.end(), [&](const auto& s) { return s.state == state; });
    if (set == assetSets.end())
        return;
    for (std::size_t i = 0; i < mokkinKeys.size(); ++i)
    {
        MokkinKey* key = mokkinKeys[i].Get();
        if (!key)
            continue;
        // The two lists are checked apart: with 8 keys, 8 pictures and 6 clips, the last two keys
        // change picture but keep their old sound.
        if (i < set->mokkinSprites.size())
            key->SetSprite(set->mokkinSprites[i]);
        if (i < set->mokkinClips.size())
            key->SetSound(set->mokkinClips[i]);
    }
}
