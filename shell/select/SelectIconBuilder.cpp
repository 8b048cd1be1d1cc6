/*
 * Turns the card catalogue into icons under the page groups, once, when the object awakes. Build
 * walks the catalogue in order, gives each normal card a slot number, and makes an icon only if
 * the card's scene is in the build list. Place then positions and dresses the icon, and ShowMark
 * gives it its own picture. The icon's object name is the level name, which the label, the picture
 * lookup and the later opening of the card rely on.
 */
#include "shell/select/SelectIconBuilder.h"

#include "core/scenes/SceneInfoObject.h"
#include "core/scenes/SceneManager.h"
#include "engine/assets/SceneList.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/select/SelectItem.h"

namespace
{

constexpr const char* CATALOGUE = "Data/SceneInfoObject";

} // namespace

ENGINE_DEFINE_TYPE(SelectIconBuilder)

void SelectIconBuilder::Describe(engine::TypeBuilder<SelectIconBuilder>& type)
{
    type.Field("iconTemplate", &SelectIconBuilder::iconTemplate)
        .Field("pageGroups", &SelectIconBuilder::pageGroups)
        .Field("columns", &SelectIconBuilder::columns)
        .Field("rows", &SelectIconBuilder::rows)
        .Field("cellSize", &SelectIconBuilder::cellSize)
        .Field("newCardPage", &SelectIconBuilder::newCardPage)
        .Field("iconColors", &SelectIconBuilder::iconColors)
        .Field("markFolder", &SelectIconBuilder::markFolder);
}

int SelectIconBuilder::Build()
{
    std::string error;
    const SceneManager* scenes = SceneManager::Instance();
    // Owns the catalogue when it has to be loaded here; the raw pointer below borrows from it, so
    // it must live until the loop ends.
    std::shared_ptr<SceneInfoObject> loaded;
    const SceneInfoObject* catalogue = scenes ? scenes->SceneInfo() : nullptr;
    if (!catalogue)
        catalogue = (loaded = engine::LoadAsset<SceneInfoObject>(CATALOGUE, error)).get();
    engine::SceneList built;
    // A page size of zero or less is refused here because the loop divides by columns * rows and
    // Place divides by columns.
    if (!catalogue || !built.Load(error) || !iconTemplate || columns <= 0 || rows <= 0)
    {
        engine::Log::Error("SelectIconBuilder " + Name() +
                           ": no icons: " + (error.empty() ? "no catalogue, template or page size" : error));
        return 0;
    }
    const int perPage = columns * rows;
    int made = 0;
    int index = 0;
    for (const SceneInfo& info : catalogue->sceneInfoList)
    {
        if (!info.isNormalContent())
            continue;
        // The number is taken before the build check, so a card that is not built still uses up
        // its slot and the cards after it keep their places.
        const int slot = index++;
        const std::string level = info.levelName();
        if (built.IndexOf(level) < 0)
            continue;
        // With 5 columns and 3 rows a page holds 15 cards, so slot 17 lands on page 1, at place 2
        // within that page.
        const int page = slot / perPage;
        engine::Transform* group =
            page < static_cast<int>(pageGroups.size()) ? pageGroups[static_cast<std::size_t>(page)].Get() : nullptr;
        // A card beyond the last group, or whose group is empty, is skipped with a warning and the
        // loop goes on.
        if (!group)
        {
            engine::Log::Warning("SelectIconBuilder: no page " + std::to_string(page) + " for the card " + level);
            continue;
        }
        engine::GameObject& icon = engine::Instantiate(*iconTemplate, group);
        icon.SetName(level);
        if (SelectItem* item = icon.GetComponent<SelectItem>())
        {
            // Title and new flag are written after the copy is made; SelectItem::Setup reads the
            // flag later to show or hide the new sign.
            item->title = level;
            item->isNew = page == newCardPage;
        }
        Place(icon, slot % perPage, slot);
        ++made;
    }
    return made;
}

// Here slot is the place within the page and sets the position, while index counts across all
// pages and picks the colour.
void SelectIconBuilder::Place(engine::GameObject& icon, int slot, int index) const
{
    if (engine::RectTransform* rect = icon.GetComponent<engine::RectTransform>())
    {
        // Offsets are measured from the middle of the grid, with rows running downwards. With 5 x
        // 3 cells of 180 x 150, slot 0 gives column -2 and row 1, so (-360, 150); slot 7 gives (0,
        // 0).
        const float column = static_cast<float>(slot % columns) - static_cast<float>(columns - 1) * 0.5f;
        const float row = static_cast<float>(rows - 1) * 0.5f - static_cast<float>(slot / columns);
        rect->SetAnchoredPosition({column * cellSize.x, row * cellSize.y});
    }
    if (engine::GameObject* label = icon.FindChild("Label"))
        if (engine::Text* text = label->GetComponent<engine::Text>())
            text->text = icon.Name();
    engine::GameObject* picture = icon.FindChild("Picture");
    if (picture && !iconColors.empty())
        if (engine::Image* image = picture->GetComponent<engine::Image>())
            image->color = iconColors[static_cast<std::size_t>(index) % iconColors.size()];
    if (engine::GameObject* mark = picture ? picture->FindChild("Mark") : nullptr)
        ShowMark(*mark, icon.Name());
}

void SelectIconBuilder::ShowMark(engine::GameObject& mark, const std::string& level) const
{
    std::string error;
    std::shared_ptr<engine::Sprite> sprite = engine::LoadAsset<engine::Sprite>(markFolder + "/" + level, error);
    engine::Image* image = mark.GetComponent<engine::Image>();
    if (!sprite || !image)
    {
        // The plain coloured circle still marks the slot.
        engine::Log::Warning("SelectIconBuilder: no picture for the card " + level + ": " +
                             (error.empty() ? "the mark has no image" : error));
        // The mark is hidden on failure, so the template's own sprite does not appear as if it
        // belonged to this card.
        mark.SetActive(false);
        return;
    }
    image->sprite = std::move(sprite);
}
