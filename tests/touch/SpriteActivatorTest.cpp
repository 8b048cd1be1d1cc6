/*
 * Checks that one call switches the sprite renderers and colliders of an object and its active
 * children through their enabled flags, leaving an inactive child as it was.
 */
#include "touch/sequence/SpriteActivator.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

TEST(SpriteActivator, SwitchesSpritesAndCollidersOfTheActivePartOfATree)
{
    engine::Application app;
    engine::GameObject& root = engine::GameObject::Create("root");
    auto& rootSprite = root.AddComponent<engine::SpriteRenderer>();
    auto& rootCollider = root.AddComponent<engine::BoxCollider2D>();
    engine::GameObject& child = engine::GameObject::Create("child", &root.GetTransform());
    auto& childSprite = child.AddComponent<engine::SpriteRenderer>();
    engine::GameObject& hidden = engine::GameObject::Create("hidden", &root.GetTransform());
    auto& hiddenSprite = hidden.AddComponent<engine::SpriteRenderer>();
    // Inactive before the call, so its renderer must keep its enabled flag while the rest of the
    // tree is switched.
    hidden.SetActive(false);

    SpriteActivator::SetActiveSprite(&root, false);
    EXPECT_FALSE(rootSprite.Enabled());
    EXPECT_FALSE(rootCollider.Enabled());
    EXPECT_FALSE(childSprite.Enabled());
    EXPECT_TRUE(hiddenSprite.Enabled());

    SpriteActivator::SetActiveSprite(&root, true);
    EXPECT_TRUE(rootSprite.Enabled());
    EXPECT_TRUE(childSprite.Enabled());
    // A null root must be accepted; getting past this call without a crash is the check.
    SpriteActivator::SetActiveSprite(nullptr, false);
}
