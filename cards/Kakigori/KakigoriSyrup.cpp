#include "cards/Kakigori/KakigoriSyrup.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/content/ContentManager.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxRotationSnap.h"

ENGINE_DEFINE_TYPE(KakigoriSyrup)

void KakigoriSyrup::Describe(engine::TypeBuilder<KakigoriSyrup>& type)
{
    type.Field("syrupType", &KakigoriSyrup::syrupType)
        .Field("pouringEffectController", &KakigoriSyrup::pouringEffectController)
        .Operation("PlayPouringEffect", &KakigoriSyrup::PlayPouringEffect);
}

void KakigoriSyrup::Start()
{
    StartRoutine(FindSnapAfterFlyIn());
}

engine::Routine KakigoriSyrup::FindSnapAfterFlyIn()
{
    const auto moving = []
    {
        const ContentManager* content = ContentManager::Instance();
        return content && content->IsMoving();
    };
    co_await engine::WaitWhile{moving};
    rotationSnap = GetComponent<VyxRotationSnap>();
}

void KakigoriSyrup::OnTouchBegan(engine::PointerEventData&)
{
    if (VyxRotationSnap* snap = rotationSnap.Get())
        snap->tgtRotation = POUR_ROTATION;
}

void KakigoriSyrup::OnTouchEnd(engine::PointerEventData&)
{
    if (VyxRotationSnap* snap = rotationSnap.Get())
        snap->tgtRotation = 0.0f;
}

void KakigoriSyrup::PlayPouringEffect(engine::Color color)
{
    SequencialObjectController* stream = pouringEffectController.Get();
    if (!stream)
        return;
    for (engine::SpriteRenderer* renderer :
         stream->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        renderer->color = color;
    stream->PlaySequence(0);
}
