/*
 * Picks from the build list the scenes that the catalogue marks as content and gives their names
 * to the tests. Scenes without a catalogue entry are left out.
 */
#pragma once

#include "core/scenes/SceneInfoObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/SceneLoader.h"
#include "engine/runtime/Application.h"

#include <string>
#include <vector>

// Every card of the build list, hyper editions included, in build order.
inline std::vector<std::string> BuildListCards()
{
    engine::Application app;
    engine::SceneLoader loader{app};
    std::string error;
    const auto catalogue = engine::LoadAsset<SceneInfoObject>("Data/SceneInfoObject", error);
    std::vector<std::string> cards;
    // An unreadable catalogue gives an empty list, so callers should check its size before
    // looping.
    if (!catalogue)
        return cards;
    for (int i = 0; i < loader.BuildList().Count(); ++i)
    {
        const std::string name = loader.BuildList().At(i)->name;
        if (const SceneInfo* info = catalogue->FindSceneInfo(name); info && info->isContent())
            cards.push_back(name);
    }
    return cards;
}
