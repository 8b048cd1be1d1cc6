/*
 * Shows the title whose index equals the new form's value and moves it to where the previous one
 * stood.
 */
#include "cards/Mokkin/MokkinTitles.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(MokkinTitles)

void MokkinTitles::Describe(engine::TypeBuilder<MokkinTitles>&) {}

void MokkinTitles::OnChangeState(MokkinState state)
{
    if (!_aos)
        _aos = GetComponent<ActiveObjectSelector>();
    ActiveObjectSelector* titles = _aos.Get();
    if (!titles)
        return;
    // An index outside the array counts as no title.
    auto shownAt = [&](int index) -> engine::GameObject*
    {
        return index >= 0 && static_cast<std::size_t>(index) < titles->objArray.size()
                   ? titles->objArray[static_cast<std::size_t>(index)].Get()
                   : nullptr;
    };
    // Read before the switch, since afterwards CurObjIndex tells of the new title. If none is
    // shown, this object's own position is used.
    const engine::GameObject* shown = shownAt(titles->CurObjIndex());
    const glm::vec3 place = shown ? shown->GetTransform().Position() : GetTransform().Position();
    titles->SelectObjectByIndex(static_cast<int>(state));
    if (engine::GameObject* next = shownAt(titles->CurObjIndex()))
        next->GetTransform().SetPosition(place);
}
