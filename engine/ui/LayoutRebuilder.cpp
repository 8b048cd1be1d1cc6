/*
 * Refreshes a UI subtree in three passes: rectangles from their anchors, then layout groups, then
 * enabled scroll views, which need the children's final places.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/object/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine
{
namespace
{

void Rebuild(GameObject& object)
{
    // Children go first because a group may fit its own width to its content, and the group above
    // may depend on that width.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (GameObject* child = object.Child(i); child->ActiveInHierarchy())
            Rebuild(*child);
    if (HorizontalLayoutGroup* group = object.GetComponent<HorizontalLayoutGroup>(); group && group->Enabled())
        group->SetLayoutHorizontal();
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    root.Apply();
    Rebuild(root.GetGameObject());
    for (ScrollRect* view : root.GetGameObject().GetComponentsInChildren<ScrollRect>())
        if (view->Enabled())
            view->Rebuild();
}

} // namespace engine
