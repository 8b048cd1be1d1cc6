/*
 * Switches the objects of a list on and off, tracking the shown one both as a reference in curObj
 * and as a position in _curObjIndex. Init sets the starting state by hiding the list and showing
 * the default, and runs from Awake, from Start or by a direct call. Selection by name, at random
 * or by a new default ends in SelectObjectByIndex, while SelectNextObject and SelectDefaultObject
 * do their own switching and update the same two members.
 */
#include "touch/sequence/ActiveObjectSelector.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <string>

ENGINE_DEFINE_TYPE(ActiveObjectSelector)

void ActiveObjectSelector::Describe(engine::TypeBuilder<ActiveObjectSelector>& type)
{
    type.Field("objArray", &ActiveObjectSelector::objArray)
        .Field("defaultObj", &ActiveObjectSelector::defaultObj)
        .Field("randomSelectOnCreate", &ActiveObjectSelector::randomSelectOnCreate)
        .Field("initOnCreate", &ActiveObjectSelector::initOnCreate)
        .Operation("Init", &ActiveObjectSelector::Init)
        .Operation("SelectObjectByIndex", &ActiveObjectSelector::SelectObjectByIndex)
        .Operation("SelectObjectByName", &ActiveObjectSelector::SelectObjectByName)
        .Operation("SelectObjectRandom", &ActiveObjectSelector::SelectObjectRandom)
        .Operation("SelectNextObject", &ActiveObjectSelector::SelectNextObject)
        .Operation("SetDefaultByIndex", &ActiveObjectSelector::SetDefaultByIndex)
        .Operation("SelectDefaultObject", &ActiveObjectSelector::SelectDefaultObject)
        .Operation("InactiveAll", &ActiveObjectSelector::InactiveAll);
}

void ActiveObjectSelector::Awake()
{
    if (initOnCreate)
        Init();
}

void ActiveObjectSelector::Start()
{
    // Skipped when Init has already run, since a second run would hide whatever was selected in
    // the meantime.
    if (!_initialised)
        Init();
}

void ActiveObjectSelector::Init()
{
    _initialised = true;
    for (std::size_t i = 0; i < objArray.size(); ++i)
    {
        engine::GameObject* object = objArray[i].Get();
        if (!object)
            continue;
        object->SetActive(false);
        // Compared by identity, so a default that is not in the list is not activated here and
        // curObj stays as it was.
        if (object == defaultObj.Get())
        {
            object->SetActive(true);
            curObj = object;
            _curObjIndex = static_cast<int>(i);
        }
    }
    if (randomSelectOnCreate)
        SelectObjectRandom();
}

bool ActiveObjectSelector::ValidIndex(int index, std::string_view caller) const
{
    if (index >= 0 && static_cast<std::size_t>(index) < objArray.size())
        return true;
    engine::Log::Error("ActiveObjectSelector." + std::string(caller) + ": index " + std::to_string(index) +
                       " outside the " + std::to_string(objArray.size()) + " objects of " + Name());
    return false;
}

void ActiveObjectSelector::SelectObjectByIndex(int index)
{
    if (!ValidIndex(index, "SelectObjectByIndex"))
        return;
    engine::GameObject* next = objArray[index].Get();
    // An empty slot is rejected before anything is hidden, so the object now shown stays visible.
    if (!next)
        return;
    // Hiding comes before showing: when the same object is selected again it goes off and on, and
    // ends active.
    if (engine::GameObject* shown = curObj.Get())
        shown->SetActive(false);
    next->SetActive(true);
    curObj = next;
    _curObjIndex = index;
}

void ActiveObjectSelector::SelectObjectByName(const std::string& name)
{
    engine::Log::Info("selectObject:" + name);
    // The search does not stop at a match, so the last of several objects with the same name wins.
    // An unknown name leaves the selection unchanged.
    int found = -1;
    for (std::size_t i = 0; i < objArray.size(); ++i)
        if (objArray[i] && objArray[i]->Name() == name)
            found = static_cast<int>(i);
    if (found >= 0)
        SelectObjectByIndex(found);
}

void ActiveObjectSelector::SelectObjectRandom()
{
    const int count = static_cast<int>(objArray.size());
    // With fewer than two objects no draw can differ from the current one: take what there is.
    if (count < 2)
    {
        if (count == 1)
            SelectObjectByIndex(0);
        return;
    }
    int index = _curObjIndex;
    // Redraws until the index differs from the current one: with three objects and index 1
    // current, only 0 or 2 ends the loop. This needs at least two objects, or it would never end.
    while (index == _curObjIndex)
        index = engine::Random::Range(0, count);
    SelectObjectByIndex(index);
}

void ActiveObjectSelector::SelectNextObject()
{
    const int count = static_cast<int>(objArray.size());
    if (count == 0)
        return;
    // Wraps after the last object: with three, index 2 gives (2 + 1) % 3 = 0. The index moves even
    // onto an empty slot, so the next call steps past it instead of sticking there.
    _curObjIndex = (_curObjIndex + 1) % count;
    engine::GameObject* next = objArray[_curObjIndex].Get();
    if (!next)
        return;
    if (engine::GameObject* shown = curObj.Get())
        shown->SetActive(false);
    next->SetActive(true);
    curObj = next;
}

void ActiveObjectSelector::SetDefaultByIndex(int index)
{
    if (!ValidIndex(index, "SetDefaultByIndex"))
        return;
    defaultObj = objArray[index];
    SelectObjectByIndex(index);
}

void ActiveObjectSelector::SelectDefaultObject()
{
    InactiveAll();
    // Index 0 stands when the default is not in the list; otherwise its last position is taken,
    // and SelectNextObject goes on from there.
    _curObjIndex = 0;
    for (std::size_t i = 0; i < objArray.size(); ++i)
        if (objArray[i] && objArray[i].Get() == defaultObj.Get())
            _curObjIndex = static_cast<int>(i);
    if (engine::GameObject* object = defaultObj.Get())
        object->SetActive(true);
    curObj = defaultObj;
}

// Leaves curObj and _curObjIndex alone, so SelectNextObject still continues from the last
// position.
void ActiveObjectSelector::InactiveAll()
{
    for (const auto& object : objArray)
        if (object)
            object->SetActive(false);
}
