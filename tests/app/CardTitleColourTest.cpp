#include "core/scenes/SceneInfoObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/ShapeSprite.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/ShapeLabelPainter.h"
#include "engine/runtime/Screen.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/app/BuildListCards.h"
#include "tests/cards/CardSceneRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// The live button of one tool bar type, in the layout the screen shows.
engine::GameObject* Button(const ToolMenu& menu, ToolMenu::ToolTypeFlag type)
{
    for (const auto& entry : menu.typeObjects)
        if (entry.type == type)
            for (const auto& object : entry.objects)
                if (object.Get() && object->ActiveInHierarchy())
                    return object.Get();
    return nullptr;
}

int BlackPixels(const engine::Texture& shot)
{
    int count = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
        {
            const engine::Color c = shot.GetPixel(x, y);
            count += c.r < 0.02f && c.g < 0.02f && c.b < 0.02f;
        }
    return count;
}

// Some cards show more of the world than others and scale their tool bar to it.
glm::vec2 Pixel(glm::vec3 world)
{
    return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(world));
}

void Tap(CardSceneRun& run, const engine::GameObject& button)
{
    run.HeadlessRun::Tap(Pixel(button.GetTransform().Position()));
}

// Pixels of the title's rectangle that the Name button changed.
int ChangedPixels(const engine::Texture& before, const engine::Texture& after, engine::Bounds area)
{
    const glm::vec2 low = Pixel(area.Min());
    const glm::vec2 high = Pixel(area.Max());
    int count = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x)
        {
            const engine::Color a = before.GetPixel(x, y);
            const engine::Color b = after.GetPixel(x, y);
            count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
        }
    return count;
}

// Cards whose silhouette pieces come with the first touch: the colour card's Mofli arrives with the first change.
const std::set<std::string> SHOWN_AFTER_A_TOUCH{"Color"};

} // namespace

// The tool bar's Name button hides each card's title and its Colour button draws the card's touch pieces black.
TEST(CardTitleAndColour, NameAndColourButtonsActInEveryCard)
{
    const std::vector<std::string> cards = BuildListCards();
    ASSERT_GT(cards.size(), 10u);
    // Titles that are only words are drawn as the application draws them.
    engine::ShapeLabelPainter::Install();
    for (const std::string& card : cards)
    {
        SCOPED_TRACE(card);
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
        [&card]
        {
            CardSceneRun run;
            ASSERT_TRUE(run.loader.LoadScene(card));
            ASSERT_TRUE(run.RunUntilPlaying());
            run.app.RunFrames(30);
            if (SHOWN_AFTER_A_TOUCH.contains(card))
            {
                run.HeadlessRun::Tap(glm::vec2(engine::Screen::Size()) / 2.0f);
                run.app.RunFrames(119);
            }
            ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
            ASSERT_NE(menu, nullptr);
            engine::GameObject* name = Button(*menu, ToolMenu::ToolTypeFlag::Name);
            engine::GameObject* colour = Button(*menu, ToolMenu::ToolTypeFlag::Color);
            ASSERT_TRUE(name && colour);

            const auto titles = engine::FindObjectsOfType<VyxContentTitleSprite>();
            ASSERT_EQ(titles.size(), 1u);
            VyxContentTitleSprite& title = *titles.front();
            EXPECT_FALSE(title.cardTitle.empty());
            EXPECT_TRUE(title.spriteJP && title.spriteEN && title.spriteCN);
            auto* titleRenderer = title.GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(titleRenderer, nullptr);
            EXPECT_TRUE(titleRenderer->IsActiveAndEnabled());
            const engine::Bounds titleArea = titleRenderer->GetBounds();
            const auto shown = run.Shot();

            Tap(run, *name);
            EXPECT_TRUE(ToolMenu::NameHidden);
            EXPECT_FALSE(titleRenderer->IsActiveAndEnabled());
            const auto hidden = run.Shot();
            const glm::vec2 size = Pixel(titleArea.Max()) - Pixel(titleArea.Min());
            const float area = size.x * size.y;
            EXPECT_GT(ChangedPixels(*shown, *hidden, titleArea), area / 4) << "the title is still drawn";

            const auto pieces = engine::FindObjectsOfType<VyxColorBegin>();
            ASSERT_FALSE(pieces.empty());
            const int blackBefore = BlackPixels(*hidden);
            Tap(run, *colour);
            EXPECT_TRUE(ToolMenu::ColorSilhouette);
            run.app.RunFrames(2);
            for (const VyxColorBegin* piece : pieces)
            {
                if (!piece->enableSilhouette)
                    continue; // a piece kept in colour on purpose, such as a memory card's face
                for (const auto& target : piece->tgtSRList)
                {
                    if (target.Get())
                    {
                        EXPECT_EQ(target->color, engine::Color::Black()) << piece->GetGameObject().Name();
                    }
                }
            }
            EXPECT_GT(BlackPixels(*run.Shot()), blackBefore + 200) << "no silhouette on the screen";
        }();
    }
    ToolMenu::NameHidden = false;
    ToolMenu::ColorSilhouette = false;
    engine::ShapeSprite::SetLabelPainter(nullptr);
}

// A child who cannot read finds a card again by its picture on the selection menu: every card has one of its own.
TEST(CardTitleAndColour, EveryCardHasAPictureOfItsOwnOnTheSelectionMenu)
{
    engine::Application app;
    engine::SceneLoader loader{app};
    std::string error;
    const auto catalogue = engine::LoadAsset<SceneInfoObject>("Data/SceneInfoObject", error);
    ASSERT_TRUE(catalogue) << error;
    std::map<std::string, std::string> seen; // pixels -> card
    for (const std::string& card : BuildListCards())
    {
        if (!catalogue->FindSceneInfo(card)->isNormalContent())
            continue;
        const auto picture = engine::LoadAsset<engine::Sprite>("Sprites/Select/Cards/" + card, error);
        ASSERT_TRUE(picture && picture->texture) << card << ": " << error << " (tools/make-select-icons draws it)";
        std::string pixels;
        for (int y = 0; y < picture->texture->Height(); ++y)
            for (int x = 0; x < picture->texture->Width(); ++x)
            {
                const engine::Color c = picture->texture->GetPixel(x, y);
                pixels += {static_cast<char>(c.r * 15), static_cast<char>(c.g * 15), static_cast<char>(c.b * 15)};
            }
        const auto [at, fresh] = seen.emplace(pixels, card);
        EXPECT_TRUE(fresh) << card << " shows the same picture as " << at->second;
    }
}
