/*
 * Answers, for an object in a UI tree, how the canvas groups on it and above it combine. Each
 * query walks from the object itself up through its parents and passes over disabled groups.
 * Nothing is cached, so a changed field counts from the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

#include <algorithm>

namespace engine
{

ENGINE_DEFINE_TYPE(CanvasGroup)

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type)
{
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float CanvasGroup::AlphaAt(const GameObject& object)
{
    float a = 1.0f;
    // Each alpha is clamped before it multiplies, so a group can fade but not brighten: 0.5 here
    // under a parent at 0.5 gives 0.25.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->Enabled())
            a *= std::clamp(g->alpha, 0.0f, 1.0f);
    return a;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

bool CanvasGroup::InteractableAt(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable)
            return false;
    return true;
}

} // namespace engine
