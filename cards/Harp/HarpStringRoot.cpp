/*
 * Gives each string the clip at its own index in the new instrument's set; the string uses it from
 * its next pluck. Awake reports short sets early, before a change of instrument would silently
 * pass them over.
 */
#include "cards/Harp/HarpStringRoot.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(HarpStringRoot)

void HarpStringRoot::Describe(engine::TypeBuilder<HarpStringRoot>& type)
{
    type.Field("strings", &HarpStringRoot::strings).Field("soundSets", &HarpStringRoot::soundSets);
}

void HarpStringRoot::Awake()
{
    // Only a shortage is reported; spare notes at the end of a set are ignored.
    for (const HarpStringsSoundSet& set : soundSets)
        if (set.stringAudioClips.size() < strings.size())
            engine::Log::Error("HarpStringRoot on " + GetGameObject().Name() + ": the " +
                               engine::EnumToString(set.tgtState) + " set has " +
                               std::to_string(set.stringAudioClips.size()) + " notes for " +
                               std::to_string(strings.size()) + " strings");
}

// A set too short for the strings changes none of them.
void HarpStringRoot::OnChangeState(HarpState nextState)
{
    const auto set = std::find_if(soundSets.begin(), soundSets.end(),
                                  [&](const HarpStringsSoundSet& s) { return s.tgtState == nextState; });
    // Keeps the index below in range: 6 notes for 7 strings leave every string with its earlier
    // clip.
    if (set == soundSets.end() || set->stringAudioClips.size() < strings.size())
        return;
    // An empty slot still uses up its index, so the strings after it keep their own notes.
    for (std::size_t i = 0; i < strings.size(); ++i)
        if (HarpString* string = strings[i].Get())
            string->curClip = set->stringAudioClips[i];
}
