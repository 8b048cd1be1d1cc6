#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

namespace engine
{
struct Sprite;
class SpriteRenderer;
} // namespace engine

// The selection menu's caption picture in the current language. It is a touch object that ignores touches.
class SelectCaption : public VyxBehaviour
{
    ENGINE_TYPE(SelectCaption, VyxBehaviour)
public:
    engine::Ref<engine::SpriteRenderer> sr;
    std::shared_ptr<engine::Sprite> captionNomalJP;
    std::shared_ptr<engine::Sprite> captionNomalEN;
    std::shared_ptr<engine::Sprite> captionNomalCN;

    void UpdateCaption();
};
