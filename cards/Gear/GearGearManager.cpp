/*
 * Switches a gear between its offered form and its board form. The offered gear's callback runs
 * HandOver, which puts the board gear in its place, lets it try to mesh and then asks for the next
 * gear. MoveToGenerator goes the other way, and when the trip home ends it takes the manager off
 * the generator's list and destroys it.
 */
#include "cards/Gear/GearGearManager.h"

#include "cards/Gear/GearGearGenerator.h"
#include "cards/Gear/GearNormalGear.h"
#include "cards/Gear/GearPrimitiveGear.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(GearGearManager)

void GearGearManager::Describe(engine::TypeBuilder<GearGearManager>& type)
{
    type.Field("_primitiveGear", &GearGearManager::_primitiveGear)
        .Field("_normalGear", &GearGearManager::_normalGear)
        .Field("_generator", &GearGearManager::_generator);
}

void GearGearManager::Setup(GearGearGenerator* generator, std::function<void()> onChangeGearType)
{
    _generator.Reset(generator);
    const engine::Ref<GearGearManager> self(this);
    if (GearPrimitiveGear* primitive = _primitiveGear.Get())
        primitive->Setup(generator,
                         [self, onChangeGearType]()
                         {
                             if (GearGearManager* manager = self.Get())
                                 manager->HandOver(onChangeGearType);
                         });
    if (GearNormalGear* normal = _normalGear.Get())
    {
        normal->Setup(generator, this);
        normal->GetGameObject().SetActive(false);
    }
}

void GearGearManager::HandOver(const std::function<void()>& onChangeGearType)
{
    GearPrimitiveGear* primitive = _primitiveGear.Get();
    GearNormalGear* normal = _normalGear.Get();
    if (!primitive || !normal)
        return;
    // Active and in position first, because OnTouchEnd looks for neighbours around the gear's
    // centre.
    normal->GetGameObject().SetActive(true);
    normal->GetTransform().SetPosition(primitive->GetTransform().Position());
    // Hidden before OnTouchEnd, which may send the gear straight home and show this form again;
    // hiding it afterwards would undo that.
    primitive->GetGameObject().SetActive(false);
    normal->OnTouchEnd();
    // A copy: the call makes a new gear, which may be the last use of this action's owner.
    if (const std::function<void()> next = onChangeGearType)
        next();
}

void GearGearManager::MoveToGenerator()
{
    GearPrimitiveGear* primitive = _primitiveGear.Get();
    GearNormalGear* normal = _normalGear.Get();
    if (!primitive || !normal)
        return;
    // Leaving the chain first means that neighbours no longer reach the start gear through a
    // hidden gear.
    normal->Unlink();
    primitive->GetTransform().SetPosition(normal->GetTransform().Position());
    normal->GetGameObject().SetActive(false);
    primitive->GetGameObject().SetActive(true);
    const engine::Ref<GearGearManager> self(this);
    primitive->MoveToGenerator(
        [self]()
        {
            GearGearManager* manager = self.Get();
            if (!manager)
                return;
            // No new gear is asked for here: HandOver already did so when this one went onto the
            // board.
            if (GearGearGenerator* generator = manager->_generator.Get())
                generator->Remove(*manager);
            engine::Destroy(manager->GetGameObject());
        });
}
