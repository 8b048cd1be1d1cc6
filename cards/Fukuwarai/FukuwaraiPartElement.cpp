/*
 * Tracks whether a dragged part is over one of its targets and acts when the touch ends. The
 * trigger callbacks keep _isEnter up to date and OnTouchEnd reads it: once the game is complete a
 * release starts the next game, otherwise a release over a target hides the part and passes it to
 * FukuwaraiMain.
 */
#include "cards/Fukuwarai/FukuwaraiPartElement.h"

#include "cards/Fukuwarai/FukuwaraiMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/Log.h"
#include "touch/vyx/VyxDragable.h"

#include <string>

ENGINE_DEFINE_TYPE(FukuwaraiPartElement)

void FukuwaraiPartElement::Describe(engine::TypeBuilder<FukuwaraiPartElement>& type)
{
    type.Field("targets", &FukuwaraiPartElement::targets)
        .Operation("EnableDraggable", &FukuwaraiPartElement::EnableDraggable);
}

// Taken at creation too: the card may switch the drag before this part's first frame.
void FukuwaraiPartElement::Awake()
{
    VyxBehaviour::Awake();
    dragable.Reset(GetComponent<VyxDragable>());
}

void FukuwaraiPartElement::Start()
{
    // Looks again only if Awake found no component.
    if (!dragable)
        dragable.Reset(GetComponent<VyxDragable>());
}

void FukuwaraiPartElement::EnableDraggable(bool enable)
{
    if (VyxDragable* drag = dragable.Get())
        drag->SetEnabled(enable);
}

bool FukuwaraiPartElement::IsTarget(const engine::Collider2D& collider) const
{
    // Compares by address, so an empty entry in targets never matches.
    for (const auto& target : targets)
        if (target.Get() == &collider)
            return true;
    return false;
}

void FukuwaraiPartElement::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (IsTarget(other))
        _isEnter = true;
}

void FukuwaraiPartElement::OnTriggerExit2D(engine::Collider2D& other)
{
    if (IsTarget(other))
        _isEnter = false;
}

void FukuwaraiPartElement::OnTouchEnd(engine::PointerEventData&)
{
    FukuwaraiMain* main = FukuwaraiMain::Instance();
    if (!main)
        return;
    engine::Log::Info(std::string("State:") + engine::EnumToString(main->CurrentState()));
    // Tested before _isEnter, so in the complete state letting go of a part anywhere moves on.
    if (main->CurrentState() == FukuwaraiMain::State::Complete)
    {
        main->NextGame();
        return;
    }
    if (!_isEnter)
        return;
    // Cleared by hand so that the part does not still count as over a target when it is shown
    // again.
    _isEnter = false;
    GetGameObject().SetActive(false);
    main->AddElement(*this);
}
