#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <vector>

class CookMofli;
class CookVegeSet;

// The cooking card: vegetables slide in one after another onto the board to be cut; the last entry of the list is
// the finished dish, shown for a while before the list starts again.
class CookMain : public engine::Behaviour
{
    ENGINE_TYPE(CookMain, engine::Behaviour)
public:
    enum class CookState
    {
        CHANGING = 0,
        CUTTING = 1,
        FINISH = 2,
    };
    static constexpr int DISH_INDEX = 3;
    static constexpr float DISH_SECONDS = 3.0f;
    static constexpr int ENGLISH_INDEX = 1; // the voice tables' fallback

    CookState state = CookState::CHANGING;
    engine::Ref<CookMofli> mofli;
    std::vector<std::shared_ptr<engine::GameObject>> vegeList; // templates in play order
    engine::Ref<CookVegeSet> curVege;
    int curVegeIndex = 0;
    float moveLength = 5.0f; // world units from the board's centre where vegetables enter and leave
    float elapsedTime = 0.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> nextVoice;   // Japanese, English, Chinese
    std::vector<std::shared_ptr<engine::AudioClip>> finishVoice; // likewise
    std::shared_ptr<engine::AudioClip> finishSE;

    void ChangeState(CookState next);
    void NextVege();
    void InstantiateVege();
    // The voice tables' index for the current language: Japanese 0, English 1, Chinese 2, English otherwise.
    static int LangIndex();

protected:
    void Start() override;
    void Update() override;

private:
    void PlayVoice(const std::vector<std::shared_ptr<engine::AudioClip>>& voices) const;
};

ENGINE_ENUM_NAMES(CookMain::CookState, {CookMain::CookState::CHANGING, "CHANGING"},
                  {CookMain::CookState::CUTTING, "CUTTING"}, {CookMain::CookState::FINISH, "FINISH"})
