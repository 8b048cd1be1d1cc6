#include "cards/Corn/CornTsubu.h"

#include "cards/Corn/CornMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"

#include <cmath>

ENGINE_DEFINE_TYPE(CornTsubu)

void CornTsubu::Describe(engine::TypeBuilder<CornTsubu>& type)
{
    type.Field("isPoped", &CornTsubu::isPoped).Field("isMofli", &CornTsubu::isMofli);
}

void CornTsubu::Start()
{
    main = engine::FindObjectOfType<CornMain>();
    body = GetRigidbody2D();
    defSprite = GetSprite();
    defPos = GetTransform().Position();
    if (const engine::SpriteRenderer* sprite = GetSpriteRenderer())
        defOrder = sprite->sortingOrder;
}

void CornTsubu::Touch()
{
    if (!isPoped)
    {
        Pop();
        return;
    }
    GetGameObject().SetActive(false);
    if (!main)
        return;
    if (isMofli)
        main->SetupAllDelay();
    else
        main->PlayEatSound();
}

void CornTsubu::Pop()
{
    SetSprite(popSprite);
    isPoped = true;
    if (engine::Rigidbody2D* rigid = body.Get())
    {
        const float angle = engine::Random::Range(0.0f, 6.2831855f);
        const float force = engine::Random::Range(15.0f, 25.0f);
        rigid->AddForce({std::cos(angle) * force, std::sin(angle) * force}, engine::ForceMode2D::Impulse);
    }
    if (engine::SpriteRenderer* sprite = GetSpriteRenderer())
        sprite->sortingOrder += POPPED_ORDER_RISE;
    if (main)
        main->PlayPopSound();
}

void CornTsubu::Setup()
{
    GetGameObject().SetActive(true);
    isPoped = false;
    GetTransform().SetPosition(defPos);
    if (engine::Rigidbody2D* rigid = body.Get())
    {
        rigid->SetPosition(glm::vec2(defPos));
        rigid->SetVelocity(glm::vec2(0.0f));
    }
    SetSprite(defSprite);
    if (engine::SpriteRenderer* sprite = GetSpriteRenderer())
        sprite->sortingOrder = defOrder;
    GetTransform().SetLocalScale(glm::vec3(SET_UP_SCALE));
}

void CornTsubu::SetPopSprite(std::shared_ptr<engine::Sprite> sprite, bool mofli)
{
    popSprite = std::move(sprite);
    isMofli = mofli;
}

void CornTsubu::OnTouchBegan(engine::PointerEventData&)
{
    Touch();
}

void CornTsubu::OnTouchEnter(engine::PointerEventData&)
{
    Touch();
}
