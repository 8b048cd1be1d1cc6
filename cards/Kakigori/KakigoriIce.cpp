#include "cards/Kakigori/KakigoriIce.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_TYPE(KakigoriIce)

void KakigoriIce::Describe(engine::TypeBuilder<KakigoriIce>& type)
{
    type.Field("frameRepeat", &KakigoriIce::frameRepeat)
        .Operation("Rotate", &KakigoriIce::Rotate)
        .Operation("SetFrame", &KakigoriIce::SetFrame);
}

void KakigoriIce::Awake()
{
    childObject.clear();
    const engine::Transform& t = GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        childObject.emplace_back(t.GetChild(i)->GetGameObject());
    frameNum = static_cast<int>(childObject.size());
    if (frameNum == 0)
    {
        engine::Log::Error("KakigoriIce: " + GetGameObject().Name() + " has no frames");
        return;
    }
    SetFrame(0);
}

int KakigoriIce::FrameIndex(float handleRotation, int frameNum, int frameRepeat)
{
    if (frameNum <= 0)
        return -1;
    const float f = handleRotation / 360.0f * static_cast<float>(frameNum) * static_cast<float>(frameRepeat);
    const int index = static_cast<int>(std::floor(f)) % frameNum;
    return std::clamp(index, 0, frameNum - 1);
}

void KakigoriIce::Rotate(float handleRotation)
{
    if (frameNum > 0)
        SetFrame(FrameIndex(handleRotation, frameNum, frameRepeat));
}

void KakigoriIce::SetFrame(int index)
{
    if (frameNum <= 0)
        return;
    for (int i = 0; i < static_cast<int>(childObject.size()); ++i)
        if (engine::GameObject* frame = childObject[static_cast<std::size_t>(i)].Get())
            frame->SetActive(i == index);
}
