#pragma once

#include "cards/Scratch/ScratchArea.h"
#include "cards/Scratch/ScratchCharacter.h"
#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <vector>

namespace engine
{
class Transform;
}

// The scratch game: a target character stands beside the covered areas and exactly one area hides a character
// of its kind. The first rub starts the game; a wrong area reacts and stays open, the right one ends it with a
// cheer, and a tap or RESTART_SECONDS bring a new game.
class ScratchMain : public engine::Behaviour
{
    ENGINE_TYPE(ScratchMain, engine::Behaviour)
public:
    enum class ScratchMainState
    {
        Start = 0,
        Play = 1,
        Complete = 2,
    };

    static constexpr float RESTART_SECONDS = 10.0f;

    ScratchMainState _curState = ScratchMainState::Start;
    std::vector<std::shared_ptr<engine::GameObject>> _characterPrefabs; // each with a ScratchCharacter
    engine::Ref<ScratchCharacter> _curCharacter;                        // the target
    std::vector<engine::Ref<ScratchArea>> _scratchAreas;
    engine::Ref<engine::Transform> _curCharacterRoot;
    float _elapsedTime = 0.0f;

    void ChangeState(ScratchMainState phase);
    void GenerateCurCharacter();
    // Without templates of two kinds, one of them the target's, the areas stay empty and an error is logged once.
    void GenerateScratchAreaCharacters();
    // The first template of that kind; none when there is none.
    const engine::GameObject* GetCharacterPrefab(ScratchCharacter::ScratchCharacterType characterType) const;
    void RemoveCurCharacter();
    void OnScratched(ScratchArea* scratchArea);

protected:
    void Start() override;
    void Update() override;

private:
    static ScratchCharacter::ScratchCharacterType KindOf(const engine::GameObject& prefab);
    ScratchCharacter* Place(const engine::GameObject& prefab, engine::Transform* parent) const;
    void MarkTouchedMarkers(bool startPlay);

    bool _loggedTemplateError = false;
};

ENGINE_ENUM_NAMES(ScratchMain::ScratchMainState, {ScratchMain::ScratchMainState::Start, "Start"},
                  {ScratchMain::ScratchMainState::Play, "Play"}, {ScratchMain::ScratchMainState::Complete, "Complete"})
