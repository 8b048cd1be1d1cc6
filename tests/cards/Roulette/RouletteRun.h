/*
 * Brings the roulette scene to a playing state for a test and gives short ways to its wheel, its
 * reactions and the sounds played. The constructor empties the mixer's list last, so later counts
 * cover what the test itself sets off. The sound helpers read the shared mixer and need no
 * instance, while the others go through the wheel and need it to have been found.
 */
#pragma once

#include "cards/Roulette/RouletteAnimatorMofli.h"
#include "cards/Roulette/RouletteCatAnimation.h"
#include "cards/Roulette/RouletteCatMofli.h"
#include "cards/Roulette/RouletteDogAnimation.h"
#include "cards/Roulette/RouletteDogMofli.h"
#include "cards/Roulette/RouletteElectricShockMofli.h"
#include "cards/Roulette/RouletteExperimentMofli.h"
#include "cards/Roulette/RouletteGhostAnimation.h"
#include "cards/Roulette/RouletteGhostMofli.h"
#include "cards/Roulette/RouletteHulaMofli.h"
#include "cards/Roulette/RouletteMain.h"
#include "cards/Roulette/RouletteMofli.h"
#include "cards/Roulette/RoulettePitFallAnimation.h"
#include "cards/Roulette/RoulettePitFallMofli.h"
#include "cards/Roulette/RouletteRoulette.h"
#include "cards/Roulette/RouletteRouletteItem.h"
#include "cards/Roulette/RouletteSequenceMofli.h"
#include "cards/Roulette/RouletteSneezeMofli.h"
#include "cards/Roulette/RouletteStrangeFaceMofli.h"
#include "cards/Roulette/RouletteUFOAnimation.h"
#include "cards/Roulette/RouletteUFOMofli.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/Objects.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragableRotate.h"

#include <string>
#include <vector>

// The roulette scene, playing, with the sounds heard so far cleared.
struct RouletteRun : CardSceneRun
{
    using ItemType = RouletteRouletteItem::ItemType;

    // Member initialisers run before the constructor body, so this exists by the time the scene
    // loads, and it is destroyed before the base's app.
    engine::AnimatorSystem animation{app};
    RouletteRoulette* wheel = nullptr;

    RouletteRun()
    {
        EXPECT_TRUE(loader.LoadScene("Roulette"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
        // Stays null if the scene has no wheel; Front and Reaction dereference it unchecked.
        wheel = engine::FindObjectOfType<RouletteRoulette>();
        engine::AudioMixer::Shared().ClearPlayed();
    }

    static std::vector<std::string> PlayedList()
    {
        std::vector<std::string> names;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            names.push_back(sound.clip);
        return names;
    }
    // Counts exact name matches, repeats included, and gives 0 for a clip not heard since the last
    // clear.
    static int Played(const std::string& clip)
    {
        int count = 0;
        for (const std::string& name : PlayedList())
            count += name == clip;
        return count;
    }
    // Takes 60 frames a second and rounds to the nearest whole frame: 1.26 seconds is 75.6 frames,
    // so 76 run.
    void Seconds(float seconds) { app.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::GameObject& Front() const { return *wheel->_frontCollider; }
    // Skips empty slots and returns the first match, or null when no reaction has that type.
    RouletteMofli* Reaction(ItemType type) const
    {
        for (const auto& mofli : wheel->moflis)
            if (mofli && mofli->GetItemType() == type)
                return mofli.Get();
        return nullptr;
    }
};
