#include "cards/CountNumber/CountNumberMain.h"

#include "cards/CountNumber/CountNumberNumber.h"
#include "engine/assets/Asset.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"

#include <utility>

ENGINE_DEFINE_TYPE(CountNumberMain)

void CountNumberMain::Describe(engine::TypeBuilder<CountNumberMain>& type)
{
    type.Field("_mofli", &CountNumberMain::_mofli)
        .Field("numbers", &CountNumberMain::numbers)
        .Field("numberTransforms", &CountNumberMain::numberTransforms)
        .Field("targetScale", &CountNumberMain::targetScale)
        .Field("titleSpriteRenderer", &CountNumberMain::titleSpriteRenderer)
        .Field("titles", &CountNumberMain::titles)
        .Operation("ShuffleNumber", &CountNumberMain::ShuffleNumber)
        .Operation("ChangeTitle", &CountNumberMain::ChangeTitle)
        .Operation("ScaleupAllNumber", &CountNumberMain::ScaleupAllNumber);
}

void CountNumberMain::Start()
{
    const engine::Ref<CountNumberMain> self(this);
    for (const engine::Ref<CountNumberNumber>& ref : numbers)
        if (CountNumberNumber* tile = ref.Get())
            tile->OnTouch = [self](int number)
            {
                if (self && self->_mofli)
                    self->_mofli->SpeakNumber(number);
            };
    ShuffleNumber();
}

void CountNumberMain::ShuffleNumber()
{
    for (int i = static_cast<int>(numbers.size()) - 1; i >= 1; --i)
    {
        const int j = engine::Random::Range(0, i + 1);
        std::swap(numbers[static_cast<std::size_t>(i)], numbers[static_cast<std::size_t>(j)]);
    }
    for (std::size_t i = 0; i < numbers.size() && i < numberTransforms.size(); ++i)
        if (CountNumberNumber* tile = numbers[i].Get(); tile && numberTransforms[i])
            tile->GetTransform().SetPosition(numberTransforms[i]->Position());
}

void CountNumberMain::ChangeTitle(CountNumberMofli::State state)
{
    const auto index = static_cast<std::size_t>(state);
    if (engine::SpriteRenderer* title = titleSpriteRenderer.Get(); title && index < titles.size())
        title->sprite = titles[index];
}

void CountNumberMain::ScaleupAllNumber()
{
    for (const engine::Ref<CountNumberNumber>& ref : numbers)
        if (CountNumberNumber* tile = ref.Get())
            tile->GetTransform().SetLocalScale(glm::vec3(targetScale));
}
