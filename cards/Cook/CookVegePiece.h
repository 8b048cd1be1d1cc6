#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class CookVegeSet;
class VyxDragable;
class VyxScaleBegin;
class VyxSoundGeneral;

namespace engine
{
class FixedJoint2D;
}

// One slice of a vegetable, held to the slice on its right by its joint until a tap cuts it; a slice cut free on
// both sides can be carried about.
class CookVegePiece : public VyxBehaviour
{
    ENGINE_TYPE(CookVegePiece, VyxBehaviour)
public:
    static constexpr float PUSH_X = 300.0f; // the force on the part cut off, over one physics step
    static constexpr float PUSH_Y_SPREAD = 100.0f;

    engine::Ref<CookVegeSet> cvs;
    engine::Ref<VyxDragable> tsd;
    engine::Ref<VyxScaleBegin> tssb;
    engine::Ref<VyxSoundGeneral> tssg;
    engine::Ref<engine::FixedJoint2D> joint; // to the slice on the right; none on the last
    bool cutable = true;                     // the joint to the right is intact

    void CutRight();
    void CheckDraggalbe();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetLoose(bool loose);
};
