#include "cards/Hakari/VyxHakariBroken.h"

#include "cards/Hakari/HakariItemEmitter.h"
#include "cards/Hakari/VyxHakariItem.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(VyxHakariBroken)

namespace
{
constexpr float SAME_POINT = 0.00001f;
}

void VyxHakariBroken::Describe(engine::TypeBuilder<VyxHakariBroken>& type)
{
    type.Field("bodyObject", &VyxHakariBroken::bodyObject)
        .Field("breakObject", &VyxHakariBroken::breakObject)
        .Field("forceItem", &VyxHakariBroken::forceItem)
        .Field("bodySeq", &VyxHakariBroken::bodySeq)
        .Field("smokeSeq", &VyxHakariBroken::smokeSeq)
        .Field("resetSE", &VyxHakariBroken::resetSE);
}

// The wreck is first activated by a break, while the emitters are still active and can be found.
void VyxHakariBroken::Awake()
{
    VyxBehaviour::Awake();
    for (HakariItemEmitter* emitter : engine::FindObjectsOfType<HakariItemEmitter>())
        emitters.emplace_back(emitter);
}

void VyxHakariBroken::OnEnable()
{
    resetTimer = static_cast<float>(engine::Time::time());
    // On the first activation the players below get their creation call after this one, which hides every frame:
    // they start at the wreck's next frame.
    _breakPending = true;
    SetEmittersActive(false);
    BlowItemsAway();
}

void VyxHakariBroken::Update()
{
    if (!_breakPending)
        return;
    _breakPending = false;
    if (bodySeq)
        bodySeq->PlaySequence(SEQ_BREAK);
    if (smokeSeq)
        smokeSeq->PlaySequence(SEQ_BREAK);
}

void VyxHakariBroken::SetEmittersActive(bool active)
{
    for (const auto& emitter : emitters)
        if (emitter)
            emitter->GetGameObject().SetActive(active);
}

void VyxHakariBroken::BlowItemsAway()
{
    const engine::GameObject* body = bodyObject.Get();
    if (!body)
        return;
    const glm::vec2 centre(body->GetTransform().Position());
    for (VyxHakariItem* item : engine::FindObjectsOfType<VyxHakariItem>())
    {
        engine::Rigidbody2D* rigid = item->GetRigidbody2D();
        const glm::vec2 away = glm::vec2(item->GetTransform().Position()) - centre;
        if (!rigid || glm::length(away) < SAME_POINT)
            continue;
        // The snap would pull a waiting item back to its emitter, which is switched off: it would never leave.
        if (VyxPositionSnap* snap = item->positionSnap.Get())
            snap->SetEnabled(false);
        rigid->AddForce(glm::normalize(away) * (forceItem * rigid->Mass()), engine::ForceMode2D::Impulse);
    }
}

void VyxHakariBroken::OnClick(engine::PointerEventData&)
{
    if (static_cast<float>(engine::Time::time()) - resetTimer <= RESET_SECONDS)
        return;
    engine::Log::Info("reset");
    if (bodySeq)
        bodySeq->PlaySequence(SEQ_BLANK);
    if (engine::GameObject* body = bodyObject.Get())
        body->SetActive(true);
    if (engine::GameObject* wreck = breakObject.Get())
        wreck->SetActive(false);
    SetEmittersActive(true);
    if (AudioManager* audio = AudioManager::Instance(); audio && resetSE)
        audio->PlaySE(resetSE);
}
