#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <vector>

class VyxSoundLanguage;
class VyxSpriteSwap;

// The mascot's mood: its pictures and voice for shaving, for each flavour, and for a delicious or yucky bite.
class KakigoriMofli : public engine::Behaviour
{
    ENGINE_TYPE(KakigoriMofli, engine::Behaviour)
public:
    enum class Mode
    {
        Shave = 0,
        Syrup = 1,
        Berry = 2,
        Grape = 3,
        Hawaii = 4,
        Lemon = 5,
        Melon = 6,
        Orange = 7,
        Black = 8,
        Umai = 9,
        Mazui = 10,
    };

    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    struct DataSet
    {
        Mode mode = Mode::Shave;
        std::shared_ptr<engine::Sprite> normalSprite;
        std::shared_ptr<engine::Sprite> swapSprite; // shown while pressed
        Clips clipsJP;
        Clips clipsEN;
        Clips clipsCN;

        static void DescribeRecord(engine::RecordBuilder<DataSet>& record);
    };

    engine::Ref<VyxSpriteSwap> spriteSwap;
    engine::Ref<VyxSoundLanguage> soundLanguage;
    std::vector<DataSet> dataSets;

    Mode currentMode() const { return _currentMode; }

    void SetMode(Mode mode);
    void Reflesh();

private:
    Mode _currentMode = Mode::Shave;
};

ENGINE_ENUM_NAMES(KakigoriMofli::Mode, {KakigoriMofli::Mode::Shave, "Shave"}, {KakigoriMofli::Mode::Syrup, "Syrup"},
                  {KakigoriMofli::Mode::Berry, "Berry"}, {KakigoriMofli::Mode::Grape, "Grape"},
                  {KakigoriMofli::Mode::Hawaii, "Hawaii"}, {KakigoriMofli::Mode::Lemon, "Lemon"},
                  {KakigoriMofli::Mode::Melon, "Melon"}, {KakigoriMofli::Mode::Orange, "Orange"},
                  {KakigoriMofli::Mode::Black, "Black"}, {KakigoriMofli::Mode::Umai, "Umai"},
                  {KakigoriMofli::Mode::Mazui, "Mazui"})
