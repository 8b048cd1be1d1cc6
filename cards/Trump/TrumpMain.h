#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The memory game: deals the shuffled faces onto the places, judges each try of two cards half a second after
// the second is turned, and after the sixth pair lets every face dance until a touch deals again.
class TrumpMain : public engine::Behaviour
{
    ENGINE_TYPE(TrumpMain, engine::Behaviour)
public:
    using PlayCompleteAnim = std::function<void()>;

    static constexpr int PAIRS_TO_COMPLETE = 6;
    static constexpr float JUDGE_DELAY = 0.5f;

    std::vector<engine::Ref<engine::GameObject>> Card;
    std::vector<engine::Ref<engine::GameObject>> Front;
    std::shared_ptr<engine::AudioClip> CompleteSE;
    std::vector<std::shared_ptr<engine::AudioClip>> SeikaiSE;
    std::vector<std::shared_ptr<engine::AudioClip>> MachigaiSE;
    std::array<int, 2> reversedId{};
    std::array<engine::Ref<engine::GameObject>, 2> reversedCard;
    int ReversedCount = 0;
    int ReverseCount = 0;
    bool IsCheckingReversed = false;
    bool Completed = false;
    float elapsedTime = 0.0f;
    bool isReserved = false;

    void SetCard();
    void ShuffleFront();
    void ReversePost(int id, engine::GameObject& obj);
    void CheckReversed();
    void Complete();
    // One card of the judged try has ended its reaction; the next try opens when both have.
    void EndTryAnimation();

protected:
    void Start() override;
    void Update() override;

private:
    int _tryAnimationsLeft = 0;
};
