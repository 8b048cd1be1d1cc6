/*
 * Turns a scroll view into pages, one for each child of the content. The first Rebuild that finds
 * a content runs Setup, which sizes the pages, jumps to the start page and works out where the
 * content rests for each page. Swipes, NextTarget and PrevTarget leave the chosen page in
 * currentTarget. While snapable, LateUpdate pulls the content there frame by frame, or to the
 * nearest page if none is chosen, but not during a drag. ScrollCompleteHandler fires when a page
 * change arrives.
 */
#include "touch/scroll/ScrollRectCustom.h"

#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "touch/motion/SoundEffectPlay.h"
#include "touch/scroll/ScrollRectRoot.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

namespace
{

constexpr float REFERENCE_DPI = 96.0f;
constexpr float UNITS_PER_WORLD_UNIT = 100.0f; // the canvas scale the page width assumes
// Used twice: Snap counts a page as reached below this distance, and ChooseTarget passes over
// pages nearer than this as the one the content is already on.
constexpr float ARRIVAL_DISTANCE = 1.0f;
constexpr float STEPS_PER_SECOND = 60.0f; // speeds are per 1/60 s

std::string Number(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Vector(glm::vec2 v)
{
    char text[64];
    // Very large values are cut off at the buffer's end, still terminated.
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

} // namespace

ENGINE_DEFINE_TYPE(ScrollRectCustom)

void ScrollRectCustom::Describe(engine::TypeBuilder<ScrollRectCustom>& type)
{
    type.Field("snapable", &ScrollRectCustom::snapable)
        .Field("distanceFactor", &ScrollRectCustom::distanceFactor)
        .Field("verocityFactor", &ScrollRectCustom::verocityFactor)
        .Field("maxSpeed", &ScrollRectCustom::maxSpeed)
        .Field("swipeThreashold", &ScrollRectCustom::swipeThreashold)
        .Field("useSafeArea", &ScrollRectCustom::useSafeArea)
        .Field("initPage", &ScrollRectCustom::initPage)
        .Operation("NextTarget", &ScrollRectCustom::NextTarget)
        .Operation("PrevTarget", &ScrollRectCustom::PrevTarget)
        .Operation("SetPage", &ScrollRectCustom::SetPage)
        .Operation("SetInitPage", &ScrollRectCustom::SetInitPage)
        .Operation("SetSnapable", &ScrollRectCustom::SetSnapable);
}

void ScrollRectCustom::Start()
{
    ScrollRect::Start();
    const float dpi = engine::Screen::Dpi();
    // Scaled by density so that a swipe needs about the same finger travel on every screen: 10
    // becomes 20 at 192 dpi. A dpi of 0 leaves the value unscaled.
    swipeThreasholdDPI = swipeThreashold * (dpi == 0.0f ? 1.0f : dpi / REFERENCE_DPI);
    engine::Log::Info("ConvertSwipeThreashold:" + Number(swipeThreashold) + " with " + Number(dpi) + " to " +
                      Number(swipeThreasholdDPI));
}

void ScrollRectCustom::OnEnable()
{
    ScrollRect::OnEnable();
    // The set-up waits for the first layout rebuild: other objects of the scene may still be writing the start
    // page in their creation callbacks now.
    engine::Log::Info("ScrollRect:OnEnable");
}

void ScrollRectCustom::OnDisable()
{
    ScrollRect::OnDisable();
    // A view switched off mid-drag never hears the drag end.
    dragging = false;
}

void ScrollRectCustom::Rebuild()
{
    ScrollRect::Rebuild();
    // Without a content Setup leaves hasInited false, so the next Rebuild tries again.
    if (!hasInited)
        Setup();
}

float ScrollRectCustom::MeasurePageWidth() const
{
    const glm::vec2 screen(engine::Screen::Size());
    const engine::Camera* camera = engine::Camera::Main();
    // orthographicSize is half the view's height: size 5 on a 1000 x 500 screen gives 5 * 2 * 2 *
    // 100 = 2000.
    if (camera && screen.y > 0.0f)
        return camera->orthographicSize * (screen.x / screen.y) * 2.0f * UNITS_PER_WORLD_UNIT;
    const engine::RectTransform* view = ViewRect();
    const float width = view ? view->GetRect().width : 0.0f;
    engine::Log::Error("ScrollRectCustom " + Name() + ": no main camera, a page is the view's width " + Number(width));
    return width;
}

void ScrollRectCustom::Setup()
{
    if (!content)
    {
        engine::Log::Error("ScrollRectCustom " + Name() + ": no content, no pages");
        return;
    }
    // Set before the resizing below, so that a Rebuild it might bring about does not enter Setup
    // again.
    hasInited = true;
    const engine::GameObject& holder = content->GetGameObject();
    targets.clear();
    // A child without a RectTransform gets an entry too. That keeps target indices equal to child
    // indices, and UpdatePoints counts such a page as having no size.
    for (std::size_t i = 0; i < holder.ChildCount(); ++i)
        targets.push_back({holder.Child(i)->GetComponent<engine::RectTransform>(), glm::vec2(0.0f)});

    engine::HorizontalLayoutGroup* group = holder.GetComponent<engine::HorizontalLayoutGroup>();
    if (group)
        group->childControlWidth = false;
    pageWidth = MeasurePageWidth();
    engine::Log::Info("PageWidthRaw:" + Number(pageWidth));
    // A safe area 1800 wide on a screen 2000 wide turns a page of 2000 into 1800.
    if (useSafeArea && engine::Screen::Width() > 0)
        pageWidth *= engine::Screen::SafeArea().width / static_cast<float>(engine::Screen::Width());
    engine::Log::Info("PageWidth:" + Number(pageWidth));
    content->SetWidth(pageWidth * static_cast<float>(holder.ChildCount()));
    if (ScrollRectRoot* root = GetComponentInChildren<ScrollRectRoot>())
        if (engine::RectTransform* rootRect = root->GetComponent<engine::RectTransform>())
        {
            rootRect->SetWidth(pageWidth);
            engine::Log::Info("rootSize:" + Vector(rootRect->GetRect().Size()));
        }
    if (group)
    {
        // The children are laid out now, in the new content width, because UpdatePoints below
        // reads their sizes.
        group->childControlWidth = true;
        group->SetLayoutHorizontal();
    }
    SetPage(initPage, 0);
    UpdatePoints();
}

void ScrollRectCustom::SetPage(int page, int)
{
    if (!content)
        return;
    // Counted from where the content stands, and applied at once: from x = 0 with pages 1000 wide,
    // page 2 gives x = -2000.
    const glm::vec2 position = content->anchoredPosition + glm::vec2(-pageWidth * static_cast<float>(page), 0.0f);
    content->SetAnchoredPosition(position);
    onValueChanged.Invoke(position);
    // The jump itself is immediate, but the flag makes Snap report completion once it finds the
    // content at rest on a page.
    _isScrolling = true;
    engine::Log::Info("Scrool SetPage:" + std::to_string(page) + " pos:" + Vector(position));
}

// Gives each target the anchored position the content must have to show that page. Sizes are
// summed over the pages before it, so with three pages 1000 wide the x values are bx, bx - 1000
// and bx - 2000: a later page lies at a smaller x.
void ScrollRectCustom::UpdatePoints()
{
    if (!content)
        return;
    containerCorners = content->GetLocalCorners();
    const engine::RectTransform* view = ViewRect();
    const engine::Rect viewRect = view ? view->GetRect() : engine::Rect{};
    const glm::vec3 c0 = containerCorners[0];
    // The fraction is dropped toward zero: a view 1001 wide with anchorMin.x at 0.5 gives -250,
    // not -250.25.
    const float bx = std::trunc(-0.5f * viewRect.width * content->anchorMin.x) - c0.x;
    const float by = std::trunc(-(1.0f - content->anchorMax.y) * viewRect.height) - c0.y;
    glm::vec2 before(0.0f);
    for (TargetItem& target : targets)
    {
        target.point = {bx - before.x, by - before.y};
        if (target.rect)
            before += target.rect->GetRect().Size();
    }
}

// Either the base class or Snap handles the frame, not both. The points are renewed each snapping
// frame, so pages that change size are still met.
void ScrollRectCustom::LateUpdate()
{
    if (!snapable)
    {
        ScrollRect::LateUpdate();
        return;
    }
    if (!content)
        return;
    UpdatePoints();
    if (dragging)
        return;
    if (horizontal)
        Snap(0);
    if (vertical)
        Snap(1);
}

void ScrollRectCustom::Snap(int axis)
{
    if (targets.empty())
        return;
    glm::vec2 position = content->anchoredPosition;
    glm::vec2 goal = position;
    // Only this axis of the goal is replaced; the other keeps the current position, so it adds
    // nothing to the distance unless the content moves along it.
    if (currentTarget >= 0 && currentTarget < static_cast<int>(targets.size()))
        goal[axis] = targets[static_cast<std::size_t>(currentTarget)].point[axis];
    else
    {
        // Ties go to the first page, so content resting halfway between two pages still moves.
        float nearest = std::numeric_limits<float>::infinity();
        for (const TargetItem& target : targets)
            if (const float distance = std::abs(target.point[axis] - position[axis]); distance < nearest)
            {
                nearest = distance;
                goal[axis] = target.point[axis];
            }
    }
    float& speed = snapSpeed[axis];
    // A pull that grows with the distance, less a share of the present speed. With factors 0.1 and
    // 0.2, 100 units right of the goal and at rest, the speed becomes -10; a frame of 1/60 s moves
    // the content by 10, and the next speed is -10 - 9 + 2 = -17, if maxSpeed allows it.
    speed += (position[axis] - goal[axis]) * -distanceFactor - speed * verocityFactor;
    speed = std::clamp(speed, -maxSpeed, maxSpeed);
    position += snapSpeed * STEPS_PER_SECOND * engine::Time::deltaTime();
    SetContentAnchoredPosition(position);
    if (glm::distance(goal, content->anchoredPosition) >= ARRIVAL_DISTANCE)
        return;
    // From here the nearest page is the goal, which is normally the one just reached, so the
    // content goes on settling there.
    currentTarget = -1;
    if (_isScrolling)
    {
        // Cleared before the handler runs: a page change started by the handler sets the flag
        // again and must keep it. Later settling frames find it false and do not report twice.
        _isScrolling = false;
        ScrollCompleteHandler.Invoke();
    }
}

void ScrollRectCustom::OnBeginDrag(engine::PointerEventData& eventData)
{
    ScrollRect::OnBeginDrag(eventData);
    dragging = true;
    swipeVelocity = glm::vec2(0.0f);
    // A drag during a page change takes over: its release chooses the page, not the change it interrupted.
    currentTarget = -1;
}

void ScrollRectCustom::OnDrag(engine::PointerEventData& eventData)
{
    ScrollRect::OnDrag(eventData);
    // Each event halves the weight of the earlier ones, so the end of the drag decides: steady
    // deltas of 20 give 10, 15, 17.5.
    swipeVelocity = swipeVelocity * 0.5f + eventData.delta * 0.5f;
}

void ScrollRectCustom::OnEndDrag(engine::PointerEventData& eventData)
{
    ScrollRect::OnEndDrag(eventData);
    dragging = false;
    engine::Log::Info("CheckSwipe : " + Vector(swipeVelocity) + " threashold:" + Number(swipeThreasholdDPI));
    for (int axis = 0; axis < 2; ++axis)
    {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical))
            continue;
        // Moving the content left brings up the next page. With a threshold of 20, -25 goes on, 25
        // goes back, and -15 chooses nothing, which leaves Snap to settle on the nearest page.
        if (swipeVelocity[axis] < -swipeThreasholdDPI)
            NextTarget(axis);
        else if (swipeVelocity[axis] > swipeThreasholdDPI)
            PrevTarget(axis);
    }
}

void ScrollRectCustom::NextTarget(int axis)
{
    ChooseTarget(axis, -1.0f);
}

void ScrollRectCustom::PrevTarget(int axis)
{
    ChooseTarget(axis, 1.0f);
}

// Picks the closest page on one side, where side -1 means smaller positions. With points 0, -1000
// and -2000 and the content at -300, the next page is 1; a second call before arrival counts from
// -1000 and picks 2.
void ScrollRectCustom::ChooseTarget(int axis, float side)
{
    axis = std::clamp(axis, 0, 1);
    if (content)
    {
        UpdatePoints();
        // Counted from the page being moved to, or else from where the content stands: a second tap while the
        // content still travels moves on by one more page instead of choosing that page again, and a drag's
        // release goes on from where the finger left the content.
        const bool moving = currentTarget >= 0 && currentTarget < static_cast<int>(targets.size());
        const float position =
            moving ? targets[static_cast<std::size_t>(currentTarget)].point[axis] : content->anchoredPosition[axis];
        int best = -1;
        float nearest = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < targets.size(); ++i)
        {
            const float offset = targets[i].point[axis] - position;
            const float distance = std::abs(offset);
            if (offset * side >= 0.0f && distance >= ARRIVAL_DISTANCE && distance < nearest)
            {
                nearest = distance;
                best = static_cast<int>(i);
            }
        }
        // Past the last page nothing is found, and a change already under way goes on undisturbed.
        if (best >= 0)
        {
            _isScrolling = true;
            currentTarget = best;
        }
    }
    // Played for every call, even when there is no further page to go to.
    if (SoundEffectPlay* sound = GetComponent<SoundEffectPlay>())
        sound->PlayClip();
}

int ScrollRectCustom::GetCurrentPageIndex(int axis, int currentPage)
{
    // Before Setup has filled the targets, the start page is the answer.
    if (targets.empty() || !content)
        return initPage;
    axis = std::clamp(axis, 0, 1);
    UpdatePoints();
    const float position = content->anchoredPosition[axis];
    int index = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < targets.size(); ++i)
    {
        const float distance = std::abs(targets[i].point[axis] - position);
        // Halfway between two pages the caller's currentPage wins, so the answer does not flip at
        // the middle: with points 0 and -1000 and the content at -500, currentPage 1 returns 1. A
        // negative currentPage leaves the tie to the earlier page.
        if (distance < nearest)
        {
            nearest = distance;
            index = static_cast<int>(i);
        }
        else if (distance == nearest && currentPage >= 0)
            return currentPage;
    }
    return index;
}
