#pragma once

#include "cards/Onara/OnaraCloudHyperState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

// A cloud streaming past the hyper flight; bigger clouds pass faster. Speed, count and state are shared by every
// cloud and last the whole run, across visits of the card.
class OnaraCloudHyper : public engine::Behaviour
{
    ENGINE_TYPE(OnaraCloudHyper, engine::Behaviour)
public:
    static constexpr float FAST_RATE = 7.0f;

    static std::vector<engine::Ref<OnaraCloudHyper>> cloudList; // every cloud started since the last clear
    static float speed;                                         // world units a second at scale 1
    static int count;                                           // live clouds
    static OnaraCloudHyperState curState;
    static int minCount; // a cloud made when this many live goes at once

    float minScale = 0.3f;
    float maxScale = 1.0f;
    float localScale = 1.0f;

    static void Setup();
    static void ChangeState(OnaraCloudHyperState state);
    static void Stop() { ChangeState(OnaraCloudHyperState::STOP); }
    static void MoveUp() { ChangeState(OnaraCloudHyperState::MOVEUP); }
    static void MoveDown() { ChangeState(OnaraCloudHyperState::MOVEDOWN); }
    static void FastMoveUp() { ChangeState(OnaraCloudHyperState::FASTMOVEUP); }
    static void AllClear();

    void DestroyMe();
    void OnBecameInvisible();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CountOff();

    bool _counted = false;
};
