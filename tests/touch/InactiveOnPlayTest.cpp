/*
 * Runs one object through the four combinations of spriteInactive and inactiveOnStart and checks
 * what is switched off, and when. One flag chooses between the whole object and its sprites with
 * the collider; the other delays the effect from creation to the first frame.
 */
#include "touch/content/InactiveOnPlay.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

namespace
{

struct Seen
{
    bool active, sprites, collider;
};

// One row of the table: the two flags, then the state expected at both moments.
struct InactiveCase
{
    bool spriteInactive, inactiveOnStart;
    Seen created;    // after creation, before the first frame
    Seen firstFrame; // after the first frame
};

} // namespace

TEST(InactiveOnPlay, HidesTheObjectOrItsSpritesAtCreationOrStart)
{
    const InactiveCase cases[] = {
        {false, false, {false, true, true}, {false, true, true}},
        {false, true, {true, true, true}, {false, true, true}},
        {true, false, {true, false, false}, {true, false, false}},
        {true, true, {true, true, true}, {true, false, false}},
    };
    for (const InactiveCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.spriteInactive ? "sprites" : "object") + (c.inactiveOnStart ? " at start" : ""));
        engine::Application app;
        engine::GameObject& object = engine::GameObject::Create("marker");
        // Components are added and flags written while the object is inactive, so that switching
        // it on below is the moment InactiveOnPlay first acts, with this row's flags already in
        // place.
        object.SetActive(false);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        // A sprite on a child shows that hiding reaches below the object itself.
        auto& childSprite =
            engine::GameObject::Create("child", &object.GetTransform()).AddComponent<engine::SpriteRenderer>();
        auto& inactive = object.AddComponent<InactiveOnPlay>();
        inactive.spriteInactive = c.spriteInactive;
        inactive.inactiveOnStart = c.inactiveOnStart;
        object.SetActive(true);
        // Enabled() is the component's own flag, so sprites and collider still read true in the
        // first row, where the object itself is inactive.
        auto expect = [&](const Seen& seen)
        {
            EXPECT_EQ(object.ActiveSelf(), seen.active);
            EXPECT_EQ(sprite.Enabled(), seen.sprites);
            EXPECT_EQ(childSprite.Enabled(), seen.sprites);
            EXPECT_EQ(collider.Enabled(), seen.collider);
        };
        {
            // The inner block ends this trace before the next one begins, so a failure names a
            // single moment.
            SCOPED_TRACE("created");
            expect(c.created);
        }
        app.Frame();
        SCOPED_TRACE("first frame");
        expect(c.firstFrame);
    }
}
