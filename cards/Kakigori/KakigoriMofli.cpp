#include "cards/Kakigori/KakigoriMofli.h"

#include "engine/object/TypeBuilder.h"
#include "touch/vyx/VyxSoundLanguage.h"
#include "touch/vyx/VyxSpriteSwap.h"

ENGINE_DEFINE_TYPE(KakigoriMofli)

void KakigoriMofli::DataSet::DescribeRecord(engine::RecordBuilder<DataSet>& record)
{
    record.Field("mode", &DataSet::mode)
        .Field("normalSprite", &DataSet::normalSprite)
        .Field("swapSprite", &DataSet::swapSprite)
        .Field("clipsJP", &DataSet::clipsJP)
        .Field("clipsEN", &DataSet::clipsEN)
        .Field("clipsCN", &DataSet::clipsCN);
}

void KakigoriMofli::Describe(engine::TypeBuilder<KakigoriMofli>& type)
{
    type.Field("spriteSwap", &KakigoriMofli::spriteSwap)
        .Field("soundLanguage", &KakigoriMofli::soundLanguage)
        .Field("dataSets", &KakigoriMofli::dataSets)
        .Operation("SetMode", &KakigoriMofli::SetMode)
        .Operation("Reflesh", &KakigoriMofli::Reflesh);
}

void KakigoriMofli::SetMode(Mode mode)
{
    if (mode == _currentMode)
        return;
    _currentMode = mode;
    for (const DataSet& set : dataSets)
        if (set.mode == mode)
        {
            if (VyxSpriteSwap* swap = spriteSwap.Get())
                swap->SetSprite(set.swapSprite, set.normalSprite);
            if (VyxSoundLanguage* voice = soundLanguage.Get())
                voice->SetClips(set.clipsJP, set.clipsEN, set.clipsCN);
            return;
        }
}

void KakigoriMofli::Reflesh()
{
    if (VyxSpriteSwap* swap = spriteSwap.Get())
        swap->RefleshSprite();
}
