#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/app/BuildListCards.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/vyx/VyxElement.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// A child's fingertip covers about 64 px of a 1024 x 768 screen; below 60 a control is missed.
constexpr float MIN_SIDE_PX = 60.0f;

struct Exemption
{
    std::string_view card;
    std::string_view object;
    std::string_view reason;
};

// Touch areas that stay smaller on purpose.
constexpr Exemption EXEMPTIONS[] = {
    {"Corn", "Kernel", "a crowd of kernels on the cob, popped wherever the finger lands"},
    {"Cook", "Slice", "slices of the food, cut wherever the knife crosses it"},
    {"Hamburger", "BunBottom", "a stacked layer as thick as it lies; taller, it takes the next one's touch"},
    {"Hamburger", "Patty", "a stacked layer as thick as it lies; taller, it takes the next one's touch"},
    {"Hamburger", "Cheese", "a stacked layer as thick as it lies; taller, it takes the next one's touch"},
    {"Hamburger", "Lettuce", "a stacked layer as thick as it lies; taller, it takes the next one's touch"},
    {"Hamburger", "Tomato", "a stacked layer as thick as it lies; taller, it takes the next one's touch"},
    {"Neko", "NekoLeg", "jointed legs 27 px apart in pairs; the collider is the leg's own body"},
    {"Ship", "Fish", "fish drawn under the island that play a sound when touched, not a control"},
    {"Oekaki", "Pen_", "a row of pens 60 px apart: touch areas widened to 59 px, the spacing"},
    {"Oekaki_hyper", "Pen_", "a row of pens 60 px apart: touch areas widened to 59 px, the spacing"},
    {"Record", "Low", "speeds stacked 60 px apart on the switch, which takes a 65 px touch itself"},
    {"Record", "Middle", "speeds stacked 60 px apart on the switch, which takes a 65 px touch itself"},
    {"Record", "High", "speeds stacked 60 px apart on the switch, which takes a 65 px touch itself"},
    {"Shinkansen", "mofli", "a passenger in a window 58 px from the next: widened to 56 px, the spacing"},
    {"Shinkansen", "cat", "a passenger in a window 58 px from the next: widened to 56 px, the spacing"},
    {"Shinkansen", "bear", "a passenger in a window 58 px from the next: widened to 56 px, the spacing"},
    {"Shinkansen", "rabbit", "a passenger in a window 58 px from the next: widened to 56 px, the spacing"},
    {"Shinkansen_hyper", "mofli", "a passenger in a window 36 px from the next: widened to 34 px, the spacing"},
    {"Shinkansen_hyper", "cat", "a passenger in a window 36 px from the next: widened to 34 px, the spacing"},
    {"Shinkansen_hyper", "bear", "a passenger in a window 36 px from the next: widened to 34 px, the spacing"},
    {"Shinkansen_hyper", "rabbit", "a passenger in a window 36 px from the next: widened to 34 px, the spacing"},
    {"Chicken", "Egg", "laid eggs that fall and roll away, not a control"},
    {"Chicken", "Hiyoko", "chicks that walk off the stage, not a control"},
};

bool Exempt(std::string_view card, std::string_view object)
{
    return std::any_of(std::begin(EXEMPTIONS), std::end(EXEMPTIONS),
                       [&](const Exemption& e) { return e.card == card && object.starts_with(e.object); });
}

// The shorter side of a collider's shape as the screen shows it: a box or circle by its own size, so that a thin
// turned handle is not measured by the square around it; any other shape by its box.
float ShortSidePx(const engine::Collider2D& collider)
{
    const engine::Camera* camera = engine::Camera::Main();
    const glm::vec3 at = collider.GetTransform().Position();
    const float pixelsPerUnit =
        glm::length(glm::vec2(camera->WorldToScreenPoint(at + glm::vec3(1, 0, 0)) - camera->WorldToScreenPoint(at)));
    const glm::vec2 scale = glm::abs(glm::vec2(collider.GetTransform().LossyScale()));
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider))
        return std::min(box->Size().x * scale.x, box->Size().y * scale.y) * pixelsPerUnit;
    if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider))
        return 2 * circle->Radius() * std::max(scale.x, scale.y) * pixelsPerUnit;
    const engine::Rect bounds = collider.Bounds();
    return std::min(bounds.width, bounds.height) * pixelsPerUnit;
}

} // namespace

// Every touch control of every card, the tool bar's buttons included, is big enough for a child's finger. A card's
// title is a label the Name button hides, not a control a child must find.
TEST(TouchTargets, EveryControlFitsAChildsFinger)
{
    const std::vector<std::string> cards = BuildListCards();
    ASSERT_GT(cards.size(), 10u);
    for (const std::string& card : cards)
    {
        SCOPED_TRACE(card);
        CardSceneRun run;
        run.app.RemoveSystem(*run.render); // only the colliders are measured: nothing needs drawing
        ASSERT_TRUE(run.loader.LoadScene(card));
        ASSERT_TRUE(run.RunUntilPlaying());
        run.app.RunFrames(10);
        ASSERT_NE(engine::Camera::Main(), nullptr);
        for (const VyxElement* element : engine::FindObjectsOfType<VyxElement>())
        {
            const auto* collider = element->GetComponent<engine::Collider2D>();
            if (!element->IsActiveAndEnabled() || !collider || !collider->IsActiveAndEnabled() ||
                element->GetComponent<VyxContentTitleSprite>())
                continue;
            const std::string& name = element->GetGameObject().Name();
            if (Exempt(card, name))
                continue;
            EXPECT_GE(ShortSidePx(*collider), MIN_SIDE_PX) << card << ": " << name;
        }
    }
}
