/*
 * Copies the stored layer name and order to the renderers on its own object in Awake, and again
 * whenever a setter is called. A renderer added later keeps its own values until the next setter
 * call.
 */
#include "core/objects/SortingLayer.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Renderer.h"

ENGINE_DEFINE_TYPE(SortingLayer)

void SortingLayer::Describe(engine::TypeBuilder<SortingLayer>& type)
{
    type.Field("layerName", &SortingLayer::layerName)
        .Field("orderInLayer", &SortingLayer::orderInLayer)
        .Operation("AddOrderIndex", &SortingLayer::AddOrderIndex);
}

void SortingLayer::Awake()
{
    SetLayerName(layerName);
    SetOrderInLayer(orderInLayer);
}

void SortingLayer::SetLayerName(const std::string& name)
{
    layerName = name;
    for (engine::Renderer* renderer : GetGameObject().GetComponents<engine::Renderer>())
        renderer->sortingLayerName = name;
}

void SortingLayer::SetOrderInLayer(int order)
{
    orderInLayer = order;
    for (engine::Renderer* renderer : GetGameObject().GetComponents<engine::Renderer>())
        renderer->sortingOrder = order;
}

// Works on the renderers' current orders and leaves orderInLayer alone: with order 5, adding 2
// gives 7 while OrderInLayer still returns 5, and a later SetOrderInLayer overwrites the shift on
// this object.
void SortingLayer::AddOrderIndex(int i)
{
    for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>(true))
        renderer->sortingOrder += i;
}
