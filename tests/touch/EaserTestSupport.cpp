#include "tests/touch/EaserTestSupport.h"

ENGINE_DEFINE_TYPE(CallInUpdate)

void CallInUpdate::Describe(engine::TypeBuilder<CallInUpdate>&) {}

ENGINE_DEFINE_TYPE(TintedSprite)

void TintedSprite::Describe(engine::TypeBuilder<TintedSprite>& type)
{
    type.Field("color", &TintedSprite::color);
}
