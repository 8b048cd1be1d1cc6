#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <string>

class SequencialObjectController;

// A character of the scratch game, hidden under a cover or standing as the target; it poses through its
// sequence player ("idle", "right", "wrong").
class ScratchCharacter : public engine::Behaviour
{
    ENGINE_TYPE(ScratchCharacter, engine::Behaviour)
public:
    enum class ScratchCharacterType
    {
        HatenaA = 0,
        HatenaB = 1,
        NumbermanA = 2,
        NumbermanB = 3,
        MofliA = 4,
        MofliB = 5,
    };

    ScratchCharacterType _characterType = ScratchCharacterType::HatenaA;
    engine::Ref<SequencialObjectController> _soc;

    ScratchCharacterType CharacterType() const { return _characterType; }
    // Takes its own sequence player and stands idle.
    void Setup();
    void PlaySequence(const std::string& name);
};

ENGINE_ENUM_NAMES(ScratchCharacter::ScratchCharacterType, {ScratchCharacter::ScratchCharacterType::HatenaA, "HatenaA"},
                  {ScratchCharacter::ScratchCharacterType::HatenaB, "HatenaB"},
                  {ScratchCharacter::ScratchCharacterType::NumbermanA, "NumbermanA"},
                  {ScratchCharacter::ScratchCharacterType::NumbermanB, "NumbermanB"},
                  {ScratchCharacter::ScratchCharacterType::MofliA, "MofliA"},
                  {ScratchCharacter::ScratchCharacterType::MofliB, "MofliB"})
