/*
 * Registers the language and both speakers' clip lists by name, so that voice sets can be
 * described as data.
 */
#include "cards/Ocarina/OcarinaSpecialSoundSet.h"

#include "engine/object/TypeBuilder.h"

void OcarinaSpecialSoundSet::DescribeRecord(engine::RecordBuilder<OcarinaSpecialSoundSet>& record)
{
    record.Field("language", &OcarinaSpecialSoundSet::language)
        .Field("mofliClips", &OcarinaSpecialSoundSet::mofliClips)
        .Field("gachoClips", &OcarinaSpecialSoundSet::gachoClips);
}
