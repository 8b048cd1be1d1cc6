#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>

class CornMain;

// One kernel of the cob: the first touch pops it into popcorn that jumps off, the next eats it.
class CornTsubu : public VyxBehaviour
{
    ENGINE_TYPE(CornTsubu, VyxBehaviour)
public:
    static constexpr int POPPED_ORDER_RISE = 100;
    static constexpr float SET_UP_SCALE = 0.9f;

    engine::Ref<CornMain> main;
    engine::Ref<engine::Rigidbody2D> body;
    glm::vec3 defPos{0.0f};
    bool isPoped = false;
    std::shared_ptr<engine::Sprite> defSprite;
    std::shared_ptr<engine::Sprite> popSprite;
    bool isMofli = false;
    int defOrder = 0;

    void Touch();
    void Pop();
    void Setup();
    void SetPopSprite(std::shared_ptr<engine::Sprite> sprite, bool mofli);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnter(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
