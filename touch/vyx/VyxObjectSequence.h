#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxCommon.h"

#include <vector>

// A tap shows the next of several objects; a throw does not.
class VyxObjectSequence : public VyxCommon
{
    ENGINE_TYPE(VyxObjectSequence, VyxCommon)
public:
    std::vector<engine::Ref<engine::GameObject>> objList;
    bool showRandom = false;
    float moveThreshold = 1.0f; // body speed during the drag that makes the touch a throw
    int curObjIndex = 0;
    engine::Ref<engine::GameObject> curObj;
    bool isMoved = false;

    void SwitchObj();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchMove(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Show(engine::GameObject* object, bool shown) const;
};
