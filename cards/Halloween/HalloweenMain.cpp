/*
 * Keeps a single costume on the Mofli by listening to the costumes' events, and copies the worn
 * costume's scale to the Mofli every frame.
 */
#include "cards/Halloween/HalloweenMain.h"

#include "cards/Halloween/HalloweenItem.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(HalloweenMain)

void HalloweenMain::Describe(engine::TypeBuilder<HalloweenMain>& type)
{
    type.Field("mofliTransform", &HalloweenMain::mofliTransform);
}

void HalloweenMain::Start()
{
    // Searched once, so a costume created later is not heard.
    for (HalloweenItem* item : engine::FindObjectsOfType<HalloweenItem>())
    {
        item->onAttach.AddListener(*this, &HalloweenMain::OnAttatch);
        item->onDetach.AddListener(*this, &HalloweenMain::OnDetach);
    }
}

void HalloweenMain::Update()
{
    const HalloweenItem* worn = currentAttachItem.Get();
    engine::Transform* mofli = mofliTransform.Get();
    // With nothing worn the Mofli keeps the last scale it was given.
    if (worn && mofli)
        mofli->SetLocalScale(worn->GetTransform().LocalScale());
}

void HalloweenMain::OnAttatch(HalloweenItem* item)
{
    HalloweenItem* previous = currentAttachItem.Get();
    // Detach calls back into OnDetach, which empties the reference before the new costume is
    // stored.
    if (previous && previous != item)
        previous->Detach();
    currentAttachItem.Reset(item);
}

void HalloweenMain::OnDetach(HalloweenItem* item)
{
    // A costume that is no longer the current one must not clear its successor.
    if (currentAttachItem.Get() == item)
        currentAttachItem.Reset();
}
