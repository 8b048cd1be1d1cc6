/*
 * Makes a copy of a battery template, places it and tells those who need it: the card, by battery
 * size, and the hole set on this slot. Instantiate applies position and rotation by their modes,
 * where None leaves the copy as it was made, and when the size is the one the current toy needs it
 * aims the toy's open holes at the copy.
 */
#include "cards/Battery/BatteryInstancer.h"

#include "cards/Battery/BatteryHole.h"
#include "cards/Battery/BatteryMain.h"
#include "cards/Battery/BatteryPiece.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(BatteryInstancer)

void BatteryInstancer::Describe(engine::TypeBuilder<BatteryInstancer>& type)
{
    type.Field("instantiateOnAwake", &BatteryInstancer::instantiateOnAwake)
        .Field("srcObject", &BatteryInstancer::srcObject)
        .Field("parent", &BatteryInstancer::parent)
        .Field("positionMode", &BatteryInstancer::positionMode)
        .Field("position", &BatteryInstancer::position)
        .Field("rotationMode", &BatteryInstancer::rotationMode)
        .Field("eulerRotation", &BatteryInstancer::eulerRotation)
        .Field("batteryType", &BatteryInstancer::batteryType)
        .Field("batteryHole", &BatteryInstancer::batteryHole)
        .Field("setScale", &BatteryInstancer::setScale)
        .Field("scale", &BatteryInstancer::scale)
        .Operation("Instantiate", &BatteryInstancer::Instantiate);
}

void BatteryInstancer::Awake()
{
    // The card is looked up before the first battery is made, because Instantiate reads it both to
    // refuse and to file the copy.
    _main = engine::FindObjectOfType<BatteryMain>();
    if (instantiateOnAwake)
        Instantiate();
}

// Works out the slot's place without making a battery. World takes position as it stands, Local
// carries it through the parent, and None does the same with the template's own local position.
// With no parent, local and world are taken as one.
glm::vec3 BatteryInstancer::SlotPosition() const
{
    switch (positionMode)
    {
    case TransformMode::World:
        return position;
    case TransformMode::Local:
        if (const engine::Transform* p = parent.Get())
            return p->TransformPoint(position);
        return position;
    case TransformMode::None:
        break;
    }
    const engine::GameObject* original = srcObject.get();
    const glm::vec3 local = original ? original->GetTransform().LocalPosition() : glm::vec3(0.0f);
    if (const engine::Transform* p = parent.Get())
        return p->TransformPoint(local);
    return local;
}

engine::GameObject* BatteryInstancer::Instantiate()
{
    BatteryMain* main = _main.Get();
    // With no card in the scene a battery is still made; it is just not filed anywhere.
    if (main && main->curState == BatteryState::COVER)
        return nullptr;
    if (!srcObject)
    {
        engine::Log::Error("BatteryInstancer on " + GetGameObject().Path() + ": no battery template");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*srcObject, parent.Get(), false);
    engine::Transform& transform = copy.GetTransform();
    if (positionMode == TransformMode::World)
        transform.SetPosition(position);
    else if (positionMode == TransformMode::Local)
        transform.SetLocalPosition(position);
    if (rotationMode == TransformMode::World)
        transform.SetEulerAngles(eulerRotation);
    else if (rotationMode == TransformMode::Local)
        transform.SetLocalEulerAngles(eulerRotation);
    // The slot's own enum is turned into the global one by number, so the values of BOT to BIG
    // must agree in both.
    const auto type = static_cast<::BatteryType>(batteryType);
    BatteryPiece* piece = copy.GetComponent<BatteryPiece>();
    if (piece)
        piece->batteryInstancer = this;
    if (main)
    {
        const auto index = static_cast<std::size_t>(batteryType);
        // The size is the index, so the list grows to reach it: BIG is 3 and needs four entries.
        if (main->Piece.size() <= index)
            main->Piece.resize(index + 1);
        main->Piece[index] = &copy;
        if (main->curBatteryItem && main->NeededBattery() == type)
            main->SetBatteryHoleTarget(&copy);
        if (main->batteryPieces.size() <= index)
            main->batteryPieces.resize(index + 1);
        main->batteryPieces[index] = piece;
    }
    // This hole gets each new battery of the slot, whatever the toy needs.
    if (BatteryHole* sink = batteryHole.Get())
        sink->Targetpiece = &copy;
    if (setScale)
        transform.SetLocalScale(scale);
    return &copy;
}
