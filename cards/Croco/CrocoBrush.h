#pragma once

#include "touch/vyx/VyxBehaviour.h"

// The toothbrush: it scrubs only once the child has picked it up since the last tap on the crocodile.
class CrocoBrush : public VyxBehaviour
{
    ENGINE_TYPE(CrocoBrush, VyxBehaviour)
public:
    static CrocoBrush* Instance() { return _instance; }

    bool IsWashable = false;

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline CrocoBrush* _instance = nullptr;
};
