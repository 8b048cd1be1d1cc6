#pragma once

#include "touch/vyx/VyxBase.h"

// The touch switch and grab record of one object: its enabled flag switches touch for every touch component of
// the object, and the finger that pressed it owns it until the frame after its release.
class VyxElement : public VyxBase
{
    ENGINE_TYPE(VyxElement, VyxBase)
public:
    std::shared_ptr<PointerInfo> Pointer() const override { return _pointer; }
    void SetPointer(std::shared_ptr<PointerInfo> pointer) override { _pointer = std::move(pointer); }
    bool IsGrabbed() const override { return _isGrabbed; }
    void SetIsGrabbed(bool grabbed) override { _isGrabbed = grabbed; }

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<PointerInfo> _pointer;
    bool _isGrabbed = false;
};
