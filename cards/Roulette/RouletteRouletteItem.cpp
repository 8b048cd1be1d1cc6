/*
 * Shows one outcome's picture and blinks a highlight over it when it wins. SelectIcon stores the
 * outcome that is later reported; Flash only raises a flag, and Update does the blinking frame by
 * frame before handing the outcome to OnFinishFlashEvent.
 */
#include "cards/Roulette/RouletteRouletteItem.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(RouletteRouletteItem)

void RouletteRouletteItem::Describe(engine::TypeBuilder<RouletteRouletteItem>& type)
{
    type.Field("_iconSprites", &RouletteRouletteItem::_iconSprites)
        .Field("_flashCount", &RouletteRouletteItem::_flashCount)
        .Field("_interval", &RouletteRouletteItem::_interval)
        .Field("_flashSpriteRenderer", &RouletteRouletteItem::_flashSpriteRenderer)
        .Operation("Flash", &RouletteRouletteItem::Flash);
}

void RouletteRouletteItem::Awake()
{
    if (engine::SpriteRenderer* highlight = _flashSpriteRenderer.Get())
        highlight->SetEnabled(false);
}

void RouletteRouletteItem::SelectIcon(ItemType type)
{
    _curItemType = type;
    for (const auto& icon : _iconSprites)
        if (engine::SpriteRenderer* renderer = icon.Get())
            renderer->SetEnabled(false);
    // The outcome's number is the index of its sprite, so the list must follow the order of
    // ItemType. An index beyond the list leaves no icon shown.
    const auto index = static_cast<std::size_t>(type);
    if (index < _iconSprites.size())
        if (engine::SpriteRenderer* renderer = _iconSprites[index].Get())
            renderer->SetEnabled(true);
}

void RouletteRouletteItem::Flash()
{
    _isFlashing = true;
}

void RouletteRouletteItem::Update()
{
    if (!_isFlashing)
        return;
    _timer += engine::Time::deltaTime();
    if (_timer < _interval)
        return;
    if (engine::SpriteRenderer* highlight = _flashSpriteRenderer.Get())
        highlight->SetEnabled(!highlight->Enabled());
    _timer = 0.0f;
    // Counts toggles, not full blinks: a count of 6 gives three on-off pairs, and an even count
    // leaves the highlight as it began.
    if (++_curFlashCount < _flashCount)
        return;
    if (OnFinishFlashEvent)
        OnFinishFlashEvent(_curItemType);
    // Cleared after the handler has run, so a Flash called inside the handler would be cancelled
    // here.
    _isFlashing = false;
    _curFlashCount = 0;
}
