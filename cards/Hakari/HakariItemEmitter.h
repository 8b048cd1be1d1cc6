#pragma once

#include "cards/Hakari/HakariItemDataObject.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>

class VyxHakariItem;

// A food place: holds one food item of the shared order and makes the next once it is gone or lies on the tray.
class HakariItemEmitter : public engine::Behaviour
{
    ENGINE_TYPE(HakariItemEmitter, engine::Behaviour)
public:
    static constexpr float EMIT_SCALE = 0.9f; // a new item grows from here to its own size

    std::shared_ptr<HakariItemDataObject> dataObj;
    engine::Ref<VyxHakariItem> hakariItem;

    // A tap on the food swaps it for the next one of the order.
    void ChangeItem();

protected:
    void Awake() override;
    void Update() override;

private:
    void Emit(bool scaling);
};
