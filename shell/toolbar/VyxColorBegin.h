#pragma once

#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"
#include "touch/vyx/VyxCommon.h"

#include <vector>

class ToolMenu;

// A press tints the object's sprites, and the tint fades back to rest; in silhouette mode, which follows the tool
// bar's Colour button, the resting tint is black.
class VyxColorBegin : public VyxCommon
{
    ENGINE_TYPE(VyxColorBegin, VyxCommon)
public:
    engine::Color defColor = engine::Color::White();                // the resting tint now
    engine::Color tgtColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f); // the pressed tint
    engine::Color defColorSaved = engine::Color::White();           // the resting tint outside silhouette mode
    float returnDuration = 0.2f;                                    // seconds from the press back to rest
    float tiltProgress = 1.0f;                                      // 1: at rest
    std::vector<engine::Ref<engine::SpriteRenderer>> tgtSRList;     // empty: the object's own renderer
    bool autoAddChildSR = false; // also every renderer below the object, inactive ones too
    bool enableSilhouette = false;
    engine::Ref<ToolMenu> toolMenu; // the scene's tool bar, when silhouettes are followed

    // The resting and pressed tints; the resting one shows at once and becomes the one outside silhouette mode.
    void SetColor(engine::Color def, engine::Color tgt);
    // Gathers the targets again: none, or with autoAddChildSR every renderer of the object and below.
    void ResetAddChild();
    // The Colour button's follower: shows the resting tint of the current silhouette setting.
    void OnColorButtonClick();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddChildRenderers();
    void Apply(engine::Color color);
};
