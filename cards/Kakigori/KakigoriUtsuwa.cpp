#include "cards/Kakigori/KakigoriUtsuwa.h"

#include "cards/Kakigori/KakigoriSyrup.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/vyx/VyxSoundClip.h"
#include "touch/vyx/VyxSoundGeneral.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(KakigoriUtsuwa)

void KakigoriUtsuwa::SyrupColorSet::DescribeRecord(engine::RecordBuilder<SyrupColorSet>& record)
{
    record.Field("currentType", &SyrupColorSet::currentType)
        .Field("pourType", &SyrupColorSet::pourType)
        .Field("color", &SyrupColorSet::color);
}

void KakigoriUtsuwa::Describe(engine::TypeBuilder<KakigoriUtsuwa>& type)
{
    type.Field("baseObject", &KakigoriUtsuwa::baseObject)
        .Field("makingObjectRoot", &KakigoriUtsuwa::makingObjectRoot)
        .Field("syrupRenderes", &KakigoriUtsuwa::syrupRenderes)
        .Field("eatingObjects", &KakigoriUtsuwa::eatingObjects)
        .Field("soundClip", &KakigoriUtsuwa::soundClip)
        .Field("soundGeneral", &KakigoriUtsuwa::soundGeneral)
        .Field("syrupClip", &KakigoriUtsuwa::syrupClip)
        .Field("syrupColorSets", &KakigoriUtsuwa::syrupColorSets)
        .Field("onSyrupPour", &KakigoriUtsuwa::onSyrupPour)
        .Field("onEat", &KakigoriUtsuwa::onEat)
        .Field("currentSyrupColor", &KakigoriUtsuwa::currentSyrupColor)
        .Field("syrupPourCount", &KakigoriUtsuwa::syrupPourCount)
        .Operation("Reset", &KakigoriUtsuwa::Reset)
        .Operation("HideAll", &KakigoriUtsuwa::HideAll)
        .Operation("SetMaking", &KakigoriUtsuwa::SetMaking)
        .Operation("SetEat", &KakigoriUtsuwa::SetEat)
        .Operation("UpdateSyrupColor", &KakigoriUtsuwa::UpdateSyrupColor);
}

namespace
{

void Show(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (engine::GameObject* go = object.Get())
        go->SetActive(shown);
}

} // namespace

void KakigoriUtsuwa::Awake()
{
    makingObjects.clear();
    if (const engine::Transform* root = makingObjectRoot.Get())
        for (std::size_t i = 0; i < root->ChildCount(); ++i)
            makingObjects.emplace_back(root->GetChild(i)->GetGameObject());
    Reset();
}

void KakigoriUtsuwa::SetSounds(bool clip, bool general)
{
    if (VyxSoundClip* sound = soundClip.Get())
        sound->SetEnabled(clip);
    if (VyxSoundGeneral* sound = soundGeneral.Get())
        sound->SetEnabled(general);
}

void KakigoriUtsuwa::Reset()
{
    _currentSyrup = SyrupType::None;
    currentSyrupColor = engine::Color::White();
    syrupPourCount = 0;
    _eatCount = 0;
    SetSounds(false, true);
    SetMaking(0.0f);
    UpdateSyrupColor();
}

void KakigoriUtsuwa::HideAll()
{
    Show(baseObject, false);
    for (const auto& stage : makingObjects)
        Show(stage, false);
    for (const auto& stage : eatingObjects)
        Show(stage, false);
    for (const auto& overlay : syrupRenderes)
        if (engine::SpriteRenderer* renderer = overlay.Get())
            renderer->GetGameObject().SetActive(false);
}

void KakigoriUtsuwa::SetMaking(float rate)
{
    HideAll();
    const int k = static_cast<int>(std::clamp(rate, 0.0f, 1.0f) * static_cast<float>(makingObjects.size()));
    if (k == 0)
        Show(baseObject, true);
    else
        Show(makingObjects[static_cast<std::size_t>(k - 1)], true);
}

void KakigoriUtsuwa::SetEat(int count)
{
    HideAll();
    if (count < 0 || count >= static_cast<int>(eatingObjects.size()))
    {
        Show(baseObject, true);
        return;
    }
    Show(eatingObjects[static_cast<std::size_t>(count)], true);
    if (count < static_cast<int>(syrupRenderes.size()))
        if (engine::SpriteRenderer* renderer = syrupRenderes[static_cast<std::size_t>(count)].Get())
            renderer->GetGameObject().SetActive(true);
}

void KakigoriUtsuwa::UpdateSyrupColor()
{
    for (const auto& overlay : syrupRenderes)
        if (engine::SpriteRenderer* renderer = overlay.Get())
            renderer->color = currentSyrupColor;
}

const KakigoriUtsuwa::SyrupColorSet* KakigoriUtsuwa::FindColor(SyrupType current, SyrupType pour) const
{
    for (const SyrupColorSet& row : syrupColorSets)
        if (row.currentType == current && row.pourType == pour)
            return &row;
    return nullptr;
}

void KakigoriUtsuwa::PourSyrup(KakigoriSyrup* syrup)
{
    if (!syrup || syrupPourCount >= MAX_POUR)
        return;
    ++syrupPourCount;
    const SyrupType kind = syrup->syrupType;
    if (const SyrupColorSet* row = FindColor(_currentSyrup, kind))
        currentSyrupColor = row->color;
    _currentSyrup = _currentSyrup | kind;
    UpdateSyrupColor();
    if (const SyrupColorSet* alone = FindColor(SyrupType::None, kind))
        syrup->PlayPouringEffect(alone->color);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(syrupClip);
    if (syrupPourCount == 1)
        SetSounds(true, false);
    onSyrupPour.Invoke(_currentSyrup);
}

void KakigoriUtsuwa::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (other.GetGameObject().Name() != MOUTH_NAME)
        return;
    if (KakigoriSyrup* syrup = other.GetGameObject().GetComponentInParent<KakigoriSyrup>())
        PourSyrup(syrup);
}

void KakigoriUtsuwa::OnClick(engine::PointerEventData&)
{
    const int n = static_cast<int>(eatingObjects.size());
    if (syrupPourCount == 0 || _eatCount >= n + 1)
        return;
    ++_eatCount;
    if (_eatCount < n + 1)
        SetEat(_eatCount);
    if (_eatCount == n)
        SetSounds(false, false);
    onEat.Invoke(_eatCount, _eatCount == n + 1);
}
