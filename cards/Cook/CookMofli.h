#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class CookMain;
class SequencialObjectController;
class VyxSoundLanguage;

// The mascot beside the board: it cheers for each finished vegetable and, once tapped, brings the next one.
class CookMofli : public VyxBehaviour
{
    ENGINE_TYPE(CookMofli, VyxBehaviour)
public:
    engine::Ref<CookMain> main;
    engine::Ref<SequencialObjectController> soc;
    engine::Ref<VyxSoundLanguage> tssl; // its touch voices
    bool finish = false;                // waiting for a tap to bring the next vegetable

    void SetNormal(bool cleared);
    void Next(int curIndex);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};
