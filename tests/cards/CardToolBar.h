/*
 * Presses the tool bar's Name and Colour buttons twice each in a running card and checks the
 * renderers after each press. The title is checked first, then the sprites under the objects the
 * caller names by path. A frame runs after each press, before the colours or the title are read.
 */
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The tool bar's Name button hides the card's title and its Colour button turns the card's main objects black; a
// second press of each undoes it.
inline void ExpectNameAndColourButtonsAct(CardSceneRun& run, const std::vector<std::string>& mainObjects)
{
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
    VyxContentTitleSprite* title = engine::FindObjectOfType<VyxContentTitleSprite>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetSpriteRenderer(), nullptr);
    EXPECT_TRUE(title->GetSpriteRenderer()->Enabled());
    EXPECT_TRUE(title->GetSprite());
    menu->OnClickNameButton();
    run.app.Frame();
    EXPECT_FALSE(title->GetSpriteRenderer()->Enabled()) << "the title hides";
    menu->OnClickNameButton();
    run.app.Frame();
    EXPECT_TRUE(title->GetSpriteRenderer()->Enabled());

    // Gathered once and used after both colour presses, so the named objects must live through
    // those frames.
    std::vector<engine::SpriteRenderer*> renderers;
    for (const std::string& path : mainObjects)
    {
        engine::GameObject* object = engine::FindGameObject(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_NE(object->GetComponent<VyxColorBegin>(), nullptr) << path;
        for (engine::SpriteRenderer* renderer : object->GetComponentsInChildren<engine::SpriteRenderer>(true))
            renderers.push_back(renderer);
        // With no renderers, the colour loops below would pass without checking anything.
        EXPECT_FALSE(object->GetComponentsInChildren<engine::SpriteRenderer>(true).empty()) << path;
    }
    menu->OnClickColorButton();
    run.app.Frame();
    for (const engine::SpriteRenderer* renderer : renderers)
        EXPECT_EQ(renderer->color, engine::Color::Black()) << renderer->GetGameObject().Path();
    menu->OnClickColorButton();
    run.app.Frame();
    // White is the expected colour afterwards, so name only objects whose sprites are normally
    // white. A tinted part, such as a streamer's body, needs its own check.
    for (const engine::SpriteRenderer* renderer : renderers)
        EXPECT_EQ(renderer->color, engine::Color::White()) << renderer->GetGameObject().Path();
    // Both flags are static and outlast the scene, so they are cleared for the next test in the
    // same program.
    ToolMenu::NameHidden = false;
    ToolMenu::ColorSilhouette = false;
}
