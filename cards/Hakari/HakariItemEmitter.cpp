/*
 * Keeps one food item ready at the emitter's position. Awake emits the first at its template's
 * scale; Update and ChangeItem emit later ones at EMIT_SCALE. All three go through Emit, which
 * takes the next template from the shared order. When no usable template comes back, Emit disables
 * the emitter, so Update does not log the same error every frame.
 */
#include "cards/Hakari/HakariItemEmitter.h"

#include "cards/Hakari/VyxHakariItem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/vyx/VyxPositionSnap.h"

ENGINE_DEFINE_TYPE(HakariItemEmitter)

void HakariItemEmitter::Describe(engine::TypeBuilder<HakariItemEmitter>& type)
{
    type.Field("dataObj", &HakariItemEmitter::dataObj)
        .Field("hakariItem", &HakariItemEmitter::hakariItem)
        .Operation("ChangeItem", &HakariItemEmitter::ChangeItem);
}

void HakariItemEmitter::Awake()
{
    Emit(false);
}

void HakariItemEmitter::Update()
{
    const VyxHakariItem* item = hakariItem.Get();
    // An item being weighed is not destroyed; Emit only replaces the reference to it.
    if (!item || item->State() == VyxHakariItem::ItemState::Measureing)
        Emit(true);
}

void HakariItemEmitter::ChangeItem()
{
    if (VyxHakariItem* item = hakariItem.Get())
        engine::Destroy(item->GetGameObject());
    Emit(true);
}

void HakariItemEmitter::Emit(bool scaling)
{
    // Cleared first, so a failed emit leaves no reference to the previous item.
    hakariItem = nullptr;
    const auto original = dataObj ? dataObj->GetRandom() : nullptr;
    if (!original)
    {
        engine::Log::Error(GetGameObject().Name() + ": HakariItemEmitter has no food templates");
        SetEnabled(false);
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*original, GetTransform().Parent());
    VyxHakariItem* item = copy.GetComponent<VyxHakariItem>();
    if (!item)
    {
        engine::Log::Error(GetGameObject().Name() + ": the food template " + original->Name() +
                           " has no VyxHakariItem");
        engine::Destroy(copy);
        SetEnabled(false);
        return;
    }
    const glm::vec3 at = GetTransform().Position();
    copy.GetTransform().SetPosition(at);
    if (scaling)
        copy.GetTransform().SetLocalScale(glm::vec3(EMIT_SCALE));
    item->emitter = this;
    // The copy snaps back to this emitter's place, whatever target its template held.
    if (VyxPositionSnap* snap = item->positionSnap.Get())
        snap->tgtPos = glm::vec2(at);
    hakariItem = item;
}
