#pragma once

#include "engine/object/Object.h"
#include "engine/object/TypeFwd.h"

#include <string>
#include <string_view>

namespace engine
{

class GameObject;
class Routine;
struct RoutineHandle;
class Transform;

// A part of an object. The frame calls the callbacks below; all are empty here.
class Component : public Object
{
public:
    using Super = Object;
    static const TypeInfo& StaticType();
    static void Describe(TypeBuilder<Component>& type);

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    void SetName(std::string_view name) override;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    virtual bool EnabledSelf() const { return true; }
    // Enabled and on an object active in a running scene: what gets per-frame calls.
    bool IsActiveAndEnabled() const { return _enabledNotified; }
    bool HasStarted() const { return _started; }

    // Defined in GameObject.h.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines run on this component until its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    RoutineHandle StartRoutine(std::string_view name); // a routine operation of this class's table, by name
    void StopRoutine(std::string_view name);           // every routine of that name
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle routine) const;

    // Delayed calls of this class's parameterless operations, by name.
    void Invoke(std::string_view operation, float seconds);
    void InvokeRepeating(std::string_view operation, float seconds, float repeatSeconds);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

    ~Component() override;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    bool _started = false;
    bool _enabledNotified = false;
    int _slot = -1; // index in the application's live list

    friend class GameObject;
    friend class Application;
    friend class Behaviour;
    friend class Lifecycle;
};

} // namespace engine
