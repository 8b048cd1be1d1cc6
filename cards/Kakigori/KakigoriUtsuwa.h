/*
 * Declares a cup component that is both a touch behaviour and a 2D collision handler, so clicks
 * and trigger contacts reach the same object. The objects for its stages sit in public lists,
 * while the poured kind and the spoon count are private and readable only through accessors.
 * Mixing is data: a table of rows pairs the present kind with the poured one and gives a colour.
 * Two handler lists let other objects follow the pouring and the eating.
 */
#pragma once

#include "cards/Kakigori/KakigoriMain.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeFwd.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/HandlerList.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <vector>

namespace engine
{
class SpriteRenderer;
class Transform;
} // namespace engine

class KakigoriSyrup;
class VyxSoundClip;
class VyxSoundGeneral;

// The cup: it fills in stages while the ice is shaved, mixes the syrups poured from the bottles' mouths and is
// eaten spoon by spoon.
class KakigoriUtsuwa : public VyxBehaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(KakigoriUtsuwa, VyxBehaviour)
public:
    using SyrupType = KakigoriMain::SyrupType;

    // The colour after pouring one kind onto a mix; a row with None gives that syrup alone.
    struct SyrupColorSet
    {
        SyrupType currentType = SyrupType::None;
        SyrupType pourType = SyrupType::None;
        engine::Color color = engine::Color::White();

        static void DescribeRecord(engine::RecordBuilder<SyrupColorSet>& record);
    };
    using SyrupEvent = engine::HandlerList<SyrupType>;
    using EatEvent = engine::HandlerList<int, bool>;

    static constexpr int MAX_POUR = 4;
    static constexpr const char* MOUTH_NAME = "mouth";

    engine::Ref<engine::GameObject> baseObject;
    engine::Ref<engine::Transform> makingObjectRoot;
    std::vector<engine::Ref<engine::GameObject>> makingObjects;
    std::vector<engine::Ref<engine::SpriteRenderer>> syrupRenderes;
    std::vector<engine::Ref<engine::GameObject>> eatingObjects;
    engine::Ref<VyxSoundClip> soundClip;
    engine::Ref<VyxSoundGeneral> soundGeneral;
    std::shared_ptr<engine::AudioClip> syrupClip;
    std::vector<SyrupColorSet> syrupColorSets;
    SyrupEvent onSyrupPour;
    EatEvent onEat;
    // Kept apart from _currentSyrup: writing one does not change the other.
    engine::Color currentSyrupColor = engine::Color::White();
    int syrupPourCount = 0;

    SyrupType currentSyrup() const { return _currentSyrup; }
    int eatCount() const { return _eatCount; }
    // One more than the number of eating objects, so three objects give 4 and an empty list still
    // gives 1.
    int maxEatCount() const { return static_cast<int>(eatingObjects.size()) + 1; }

    void Reset();
    void HideAll();
    void SetMaking(float rate);
    void SetEat(int eatCount);
    void UpdateSyrupColor();
    void PourSyrup(KakigoriSyrup* syrup);

    void OnClick(engine::PointerEventData& eventData) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;

private:
    const SyrupColorSet* FindColor(SyrupType current, SyrupType pour) const;
    void SetSounds(bool clip, bool general);

    // Has a reader but no public setter, so code outside cannot change the kind directly.
    SyrupType _currentSyrup = SyrupType::None;
    int _eatCount = 0;
};
