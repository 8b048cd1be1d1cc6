#include "touch/vyx/VyxAnimation.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(VyxAnimation)

void VyxAnimation::Describe(engine::TypeBuilder<VyxAnimation>& type)
{
    type.Field("spriteList", &VyxAnimation::spriteList)
        .Field("fps", &VyxAnimation::fps)
        .Field("isAnimation", &VyxAnimation::isAnimation);
}

void VyxAnimation::Start()
{
    _t = 0.0f;
}

void VyxAnimation::Update()
{
    if (!isAnimation)
        return;
    _t += engine::Time::deltaTime();
    if (_t <= 1.0f / static_cast<float>(fps))
        return;
    // The time past the frame boundary is dropped, so the rate runs a little slow at uneven frame times.
    _t = 0.0f;
    if (spriteList.empty())
        return;
    curSpriteIndex = (curSpriteIndex + 1) % static_cast<int>(spriteList.size());
    SetSprite(spriteList[static_cast<std::size_t>(curSpriteIndex)]);
}
