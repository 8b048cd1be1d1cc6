#pragma once

#include "cards/Megane/MeganeMain.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/vyx/VyxBehaviour.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <glm/vec2.hpp>

// A pair of glasses: dragged onto the face and let go near its seat it is worn (hidden, the face wears it);
// pressed while worn it comes off and springs back to its shelf.
class MeganeIcon : public VyxBehaviour
{
    ENGINE_TYPE(MeganeIcon, VyxBehaviour)
public:
    MeganeMain::MeganeState tgtState = MeganeMain::MeganeState::NORMAL;
    glm::vec2 selectedPos{0.0f}; // world point of the seat on the face
    float selectedScale = 1.0f;
    bool isSelected = false;
    engine::Ref<MeganeMain> main;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<VyxPositionSnap> positionSnap;
    engine::Ref<VyxScaleSnap> scaleSnap;

    // Back on the shelf: the spring takes it home and it shows again.
    void Reactivate();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Show(bool shown);

    bool _takenOff = false; // this touch took the pair off, so its release does not put it on again
};
