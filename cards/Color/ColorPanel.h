#pragma once

#include "cards/Color/ColorEffectController.h"
#include "cards/Color/ColorMofli.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Color.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "touch/vyx/VyxCommon.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

// The full-screen colour: a tap spreads the next colour from the tapped point over the shown one, together with
// the Mofli's pose for that colour.
class ColorPanel : public VyxCommon
{
    ENGINE_TYPE(ColorPanel, VyxCommon)
public:
    static constexpr int DARK_TITLE_COLOR = 9; // so light a colour that only a black title reads on it
    static constexpr int REVEALING_ORDER = 2;  // the new pose, drawn inside the growing mask
    static constexpr int SHOWN_ORDER = 4;      // the settled pose, drawn outside any mask

    engine::Ref<engine::SpriteRenderer> _front; // the colour shown
    engine::Ref<engine::SpriteRenderer> _back;  // the colour the next change reveals
    std::vector<engine::Color> _colors;
    std::vector<std::shared_ptr<engine::GameObject>> _moflis; // the pose of each colour, same index
    engine::Ref<ColorMofli> _curMofli;
    int _curColorIndex = 0; // the colour on _back
    engine::Ref<ColorEffectController> _transitionController;
    engine::Ref<VyxColorBegin> _title;

    bool IsFirstTouched() const { return _isFirstTouched; }
    void SetIsFirstTouched(bool touched) { _isFirstTouched = touched; }

    void Setup();
    void SetColor(int index);
    int GetColorIndex() const;
    void ChangeColor(glm::vec3 pos);
    void SetNextMofli(ColorMofli* mofli);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

private:
    // One error for a colour list the card cannot vary; the draws cope with it.
    void CheckLists();
    ColorMofli* MakePose(int index);

    bool _isFirstTouched = false;
    bool _checkedLists = false;
};
