/*
 * Saves the renderer's sorting layer and order once in Start, overrides both on press and puts the
 * saved pair back on release. Start therefore has to run before the first release.
 */
#include "touch/vyx/VyxSortingBegin.h"

#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(VyxSortingBegin)

void VyxSortingBegin::Describe(engine::TypeBuilder<VyxSortingBegin>& type)
{
    type.Field("layerName", &VyxSortingBegin::layerName).Field("orderInLayer", &VyxSortingBegin::orderInLayer);
}

void VyxSortingBegin::Start()
{
    // A layer or order set elsewhere after this point is not picked up; the next release writes
    // these values over it.
    if (const engine::SpriteRenderer* renderer = GetSpriteRenderer())
    {
        defLayerName = renderer->sortingLayerName;
        defOrderNum = renderer->sortingOrder;
    }
}

void VyxSortingBegin::OnTouchBegan(engine::PointerEventData&)
{
    if (engine::SpriteRenderer* renderer = GetSpriteRenderer())
    {
        renderer->sortingLayerName = layerName;
        renderer->sortingOrder = orderInLayer;
    }
}

void VyxSortingBegin::OnTouchEnd(engine::PointerEventData&)
{
    if (engine::SpriteRenderer* renderer = GetSpriteRenderer())
    {
        renderer->sortingLayerName = defLayerName;
        renderer->sortingOrder = defOrderNum;
    }
}
