#pragma once

#include "engine/object/Ref.h"
#include "engine/runtime/Event.h"
#include "engine/ui/ScrollRect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace engine
{
class RectTransform;
}

// A scroll view of pages one screen wide, each a child of the content. A quick swipe picks the next or previous
// page; released, a spring pulls the content onto the picked page or the nearest one, with a page sound from the
// object's SoundEffectPlay and a completion event once a page change arrives. Switched off (`snapable` false)
// it is the plain scroll view.
class ScrollRectCustom : public engine::ScrollRect
{
    ENGINE_TYPE(ScrollRectCustom, engine::ScrollRect)
public:
    struct TargetItem
    {
        engine::Ref<engine::RectTransform> rect;
        glm::vec2 point{0.0f}; // the content position at which this page is in view
    };

    bool snapable = false;
    float distanceFactor = 0.1f;  // spring pull per frame
    float verocityFactor = 0.2f;  // spring damping per frame
    float maxSpeed = 50.0f;       // content units per 1/60 s
    float swipeThreashold = 0.0f; // pixels per drag event at 96 dots per inch
    float swipeThreasholdDPI = 0.0f;
    glm::vec2 swipeVelocity{0.0f}; // smoothed pointer movement per drag event, pixels
    bool dragging = false;
    int currentTarget = -1; // index into `targets`; -1 none
    std::vector<TargetItem> targets;
    glm::vec2 snapSpeed{0.0f};
    std::array<glm::vec3, 4> containerCorners{};
    bool useSafeArea = false;
    int initPage = 0;
    static inline float pageWidth = 0.0f; // content units; one value for every view
    bool hasInited = false;
    engine::Event<> ScrollCompleteHandler;

    bool Snapable() const { return snapable; }
    void SetSnapable(bool value) { snapable = value; }
    bool IsScrolling() const { return _isScrolling; }

    void NextTarget(int axis);
    void PrevTarget(int axis);
    // Moves the content by whole pages from where it stands, always horizontally.
    void SetPage(int page, int axis);
    void SetInitPage(int page) { initPage = page; }
    // The page nearest the content; on a tie, `currentPage` when it is not negative.
    int GetCurrentPageIndex(int axis, int currentPage);

    void Rebuild() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Setup();
    float MeasurePageWidth() const;
    void UpdatePoints();
    void Snap(int axis);
    // The nearest page among those on the wanted side of the content along `axis` (-1 before, +1 after).
    void ChooseTarget(int axis, float side);

    bool _isScrolling = false;
};
