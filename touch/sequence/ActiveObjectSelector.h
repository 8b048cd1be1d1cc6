#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>
#include <vector>

// Keeps exactly one object of a set shown: chosen by index, by name, at random, next in turn or the default.
class ActiveObjectSelector : public engine::Behaviour
{
    ENGINE_TYPE(ActiveObjectSelector, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> objArray;
    engine::Ref<engine::GameObject> defaultObj;
    engine::Ref<engine::GameObject> curObj;
    bool randomSelectOnCreate = false;
    bool initOnCreate = false; // at creation instead of just before the first frame

    int CurObjIndex() const { return _curObjIndex; }

    void Init();
    void SelectObjectByIndex(int index);
    void SelectObjectByName(const std::string& name);
    void SelectObjectRandom();
    void SelectNextObject();
    void SetDefaultByIndex(int index);
    void SelectDefaultObject();
    void InactiveAll();

protected:
    void Awake() override;
    void Start() override;

private:
    bool ValidIndex(int index, std::string_view caller) const;

    int _curObjIndex = 0;
    bool _initialised = false;
};
