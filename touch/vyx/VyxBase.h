/*
 * Splits touch handling into two layers: the engine's callbacks feed the private Dispatch, and
 * derived classes react by overriding the touch handlers, which are empty by default. Ownership
 * and grab state are virtual, so one class can store them while the others forward to the element
 * found by TouchElement. Component getters and static finger queries serve both layers.
 */
#pragma once

#include "engine/assets/Sprite.h"
#include "engine/input/PointerHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxEventType.h"

#include <memory>
#include <string_view>

namespace engine
{
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

class VyxElement;

// A touch component: each pointer callback becomes one touch event that passes a gate (the object's touch switch
// and its owning finger) before its handler runs.
class VyxBase : public engine::Behaviour,
                public engine::IPointerEnterHandler,
                public engine::IPointerExitHandler,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IPointerClickHandler,
                public engine::IBeginDragHandler,
                public engine::IEndDragHandler,
                public engine::IDragHandler,
                public engine::IDropHandler
{
    ENGINE_TYPE(VyxBase, engine::Behaviour)
public:
    // The finger that owns an object.
    struct PointerInfo
    {
        int Id = 0;
    };

    // Final, so a derived class cannot take a callback past the gate; it overrides the matching
    // touch handler below instead.
    void OnPointerEnter(engine::PointerEventData& eventData) final;
    void OnPointerExit(engine::PointerEventData& eventData) final;
    void OnPointerDown(engine::PointerEventData& eventData) final;
    void OnPointerUp(engine::PointerEventData& eventData) final;
    void OnPointerClick(engine::PointerEventData& eventData) final;
    void OnBeginDrag(engine::PointerEventData& eventData) final;
    void OnEndDrag(engine::PointerEventData& eventData) final;
    void OnDrag(engine::PointerEventData& eventData) final;
    void OnDrop(engine::PointerEventData& eventData) final;

    // The owner and grab flag of the object's element.
    virtual std::shared_ptr<PointerInfo> Pointer() const;
    // Ignored here, as is SetIsGrabbed: the state belongs to the element, and calling either on a
    // component that does not override it changes nothing.
    virtual void SetPointer(std::shared_ptr<PointerInfo> pointer);
    virtual bool IsGrabbed() const;
    virtual void SetIsGrabbed(bool grabbed);

    // Called by Dispatch once the gate is passed. An override that extends another component's
    // handler must call that one itself.
    virtual void OnTouchBegan(engine::PointerEventData&) {}
    virtual void OnTouchEnd(engine::PointerEventData&) {}
    virtual void OnClick(engine::PointerEventData&) {}
    virtual void OnTouchMoveBegan(engine::PointerEventData&) {}
    virtual void OnTouchMoveEnd(engine::PointerEventData&) {}
    virtual void OnTouchMove(engine::PointerEventData&) {}
    virtual void OnTouchDrop(engine::PointerEventData&) {}
    virtual void OnTouchEnter(engine::PointerEventData&) {}
    virtual void OnTouchLeave(engine::PointerEventData&) {}

    // This and the next two getters give null when the object has no such component, so test the
    // result before use.
    engine::Rigidbody2D* GetRigidbody2D() const;
    engine::Collider2D* GetCollider2D() const;
    engine::SpriteRenderer* GetSpriteRenderer() const;
    std::shared_ptr<engine::Sprite> GetSprite() const;
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    VyxElement* TouchElement() const;
    // The object's touch switch: the element's enabled flag; off without an element.
    bool IsEnabled() const;
    // Acts on the element, and so on every touch component of the object at once; without an
    // element it does nothing.
    void SetIsEnabled(bool enabled);

    // True for a forced event or the owner's pointer; without an owner, for press, enter and leave
    // only.
    bool IsEnablePointer(const engine::PointerEventData& eventData, VyxEventType type) const;
    static bool IsTouchExist(const engine::PointerEventData& eventData);
    static bool IsGrabOther(const engine::PointerEventData& eventData);

    void Debug_PrintEventData(const engine::PointerEventData& eventData) const;
    void Debug_PrintIfElement(std::string_view message) const;

protected:
    VyxBase() = default;

private:
    void Dispatch(engine::PointerEventData& eventData, VyxEventType type);

    // Mutable because the const getters fill it on first use.
    mutable engine::Ref<VyxElement> _touchElement;
};
