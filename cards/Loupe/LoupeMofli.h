#pragma once

#include "cards/Loupe/LoupeMofliState.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

#include <vector>

// The mascot: a tap makes it look through its own glass, which sets every insect moving until the next tap.
class LoupeMofli : public VyxBehaviour
{
    ENGINE_TYPE(LoupeMofli, VyxBehaviour)
public:
    static constexpr int POSE_NORMAL = 0;
    static constexpr int POSE_LOOKING = 1;

    LoupeMofliState state = LoupeMofliState::NORMAL;
    engine::Ref<ActiveObjectSelector> aos;
    std::vector<engine::Ref<engine::GameObject>> bug;

    void Looking();
    void Normal();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void PlayAll(const char* sequence);
};
