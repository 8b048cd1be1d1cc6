/*
 * Declares a board that does not poll: SorterMain resets it through Initialize, and a SorterHole
 * calls ClearCheck when its piece drops in.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

class SorterMain;

// One board of holes; cleared when every hole holds its piece.
class SorterBase : public engine::Behaviour
{
    ENGINE_TYPE(SorterBase, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> Hole;
    std::shared_ptr<engine::AudioClip> ClearSE;

    SorterMain* main();

    void Initialize();
    void ClearCheck();

private:
    // Empty until main() first looks it up.
    engine::Ref<SorterMain> _main;
};
