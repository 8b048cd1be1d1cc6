#pragma once

#include "cards/Fukuwarai/FukuwaraiBaseType.h"
#include "cards/Fukuwarai/FukuwaraiPartsType.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <optional>
#include <vector>

class FukuwaraiBase;
class FukuwaraiPart;
class FukuwaraiPartElement;

// The face-parts game: parts dropped on the blank face vanish until the eighth, then all show where they fell and
// wobble; a touch after a second starts the next game on another face, offering the parts the other way.
class FukuwaraiMain : public engine::Behaviour
{
    ENGINE_TYPE(FukuwaraiMain, engine::Behaviour)
public:
    enum class GameType
    {
        SelectFromBaseType = 0,  // the eight parts of the shown face
        SelectFromPartsType = 1, // one kind at a time, from every face
    };
    enum class State
    {
        Play = 0,
        Complete = 1,
    };

    static constexpr float WOBBLE_SECONDS = 0.5f;
    static constexpr float WOBBLE_DEGREES = 10.0f;
    static constexpr float RESET_SECONDS = 1.0f;
    static constexpr const char* NEXT_GAME_KEY = "n";

    std::vector<engine::Ref<FukuwaraiBase>> bases; // indexed by face
    engine::Ref<FukuwaraiPart> parts;
    std::shared_ptr<engine::AudioClip> complete;
    std::optional<AudioHandle> completeHandle;
    std::vector<engine::Ref<FukuwaraiPartElement>> Elements; // placed this game, in placing order
    std::vector<FukuwaraiPartsType> PartsOrder;
    float elapsed = 0.0f;
    float angleElapsed = 0.0f;
    bool angledLeft = false;

    static FukuwaraiMain* Instance() { return _instance; }

    State CurrentState() const { return _currentState; }
    GameType CurrentGameType() const { return _currentGameType; }
    FukuwaraiBaseType CurrentBaseType() const { return _currentBaseType; }
    int CurrentPartsTypeIndex() const { return _currentPartsTypeIndex; }
    bool CanReset() const { return _canReset; }

    void ChangeGame(GameType gType, FukuwaraiBaseType baseType);
    void ChangeState(State state);
    void NextGame();
    void AddElement(FukuwaraiPartElement& element);
    void ChangePartsType(int partsTypeIndex);
    void NextPartsType();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnterComplete();
    void Wobble();
    void EnableFaceScale(bool enable);

    static inline FukuwaraiMain* _instance = nullptr;
    State _currentState = State::Play;
    GameType _currentGameType = GameType::SelectFromBaseType;
    FukuwaraiBaseType _currentBaseType = FukuwaraiBaseType::Mofli;
    int _currentPartsTypeIndex = 0;
    bool _canReset = false;
};

ENGINE_ENUM_NAMES(FukuwaraiMain::GameType, {FukuwaraiMain::GameType::SelectFromBaseType, "SelectFromBaseType"},
                  {FukuwaraiMain::GameType::SelectFromPartsType, "SelectFromPartsType"})
ENGINE_ENUM_NAMES(FukuwaraiMain::State, {FukuwaraiMain::State::Play, "Play"},
                  {FukuwaraiMain::State::Complete, "Complete"})
