/*
 * Makes the latest brush reachable through Instance and marks it usable when touched.
 */
#include "cards/Croco/CrocoBrush.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(CrocoBrush)

void CrocoBrush::Describe(engine::TypeBuilder<CrocoBrush>& type)
{
    type.Field("IsWashable", &CrocoBrush::IsWashable);
}

void CrocoBrush::Awake()
{
    _instance = this;
}

void CrocoBrush::OnDestroy()
{
    // Leaves the pointer alone if another brush has since taken it.
    if (_instance == this)
        _instance = nullptr;
}

void CrocoBrush::OnTouchBegan(engine::PointerEventData&)
{
    IsWashable = true;
}
