/*
 * Steps the whole program one frame at a time and owns its scenes, systems, routines, delayed
 * calls and queued destruction. Frame fixes the order of the phases, and each phase walks lists
 * that callbacks may change while it runs. For that reason entries are nulled or flagged during a
 * walk and removed afterwards, and scene changes asked for inside a frame are held back.
 * Components enter the lists through RegisterLive and leave through UnregisterLive, with
 * CompactLive closing the gaps once no walk is under way.
 */
#include "engine/runtime/Application.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cstdlib>

namespace engine
{
namespace
{
Application* g_current = nullptr;
}

Application::Application(ApplicationSettings settings)
    : _settings(settings), _kept(std::make_unique<Scene>("DontDestroyOnLoad")),
      _active(std::make_unique<Scene>("Untitled")), _previous(g_current)
{
    // Set before the scenes are activated, so that code run by their activation finds this
    // application through Current(). `_previous` lets applications nest: the destructor puts the
    // outer one back.
    g_current = this;
    Time::Reset();
    Lifecycle::ActivateScene(*_kept);
    Lifecycle::ActivateScene(*_active);
}

Application::~Application()
{
    // Routines stop first, and the scenes are unloaded while the systems still exist, since
    // callbacks may use them. A pending scene was never activated, so it is deleted without an
    // unload.
    _routines.StopEverything();
    Lifecycle::UnloadScene(*_active);
    Lifecycle::UnloadScene(*_kept);
    _pendingScene.reset();
    _active.reset();
    _kept.reset();
    _systems.clear();
    // Last in, first out: a system made later may use one made before it.
    while (!_ownedSystems.empty())
        _ownedSystems.pop_back();
    g_current = _previous;
    // The run's state goes with it; what runs from here on (the rest of a test, the next application) sees fresh
    // services, or those of the application this one was started inside.
    Services::End(*_services, _previous ? _previous->_services.get() : nullptr);
    _services.reset();
}

Application& Application::Current()
{
    if (!g_current)
    {
        Log::RuntimeError("no application is running");
        std::abort();
    }
    return *g_current;
}

Application* Application::CurrentOrNull()
{
    return g_current;
}

void Application::Frame()
{
    Frame(_settings.frameTime);
}

void Application::RunFrames(int count)
{
    for (int i = 0; i < count && !_quit; ++i)
        Frame();
}

template <typename Fn>
void Application::ForEachSystem(Fn&& fn)
{
    // A system may remove itself (or another) during its turn.
    const std::vector<FrameSystem*> systems = _systems;
    // The walk uses a copy, and each system is looked up in the real list before its turn, so one
    // removed meanwhile is skipped. One added meanwhile waits for the next pass.
    for (FrameSystem* system : systems)
        if (std::find(_systems.begin(), _systems.end(), system) != _systems.end())
            fn(*system);
}

void Application::Frame(float unscaledSeconds)
{
    // While this is set, ActivateScene stores the scene instead of replacing the active one under
    // a running loop.
    _inFrame = true;
    Time::BeginFrame(unscaledSeconds);
    ApplyPendingScene();
    ForEachSystem([](FrameSystem& s) { s.BeforeFrame(); });
    // A scene that a system's first step made ready (an asynchronous load) goes live in this same frame.
    ApplyPendingScene();
    RunPhysicsSteps();
    ForEachSystem([](FrameSystem& s) { s.Input(); });
    RunStartsAndUpdates();
    _routines.RunFramePhase();
    RunDelayedCalls();
    ForEachSystem([](FrameSystem& s) { s.Animate(); });
    RunLateUpdates();
    ForEachSystem([](FrameSystem& s) { s.Draw(); });
    _routines.RunEndOfFrame();
    RunDestruction();
    CompactLive();
    ForEachSystem([](FrameSystem& s) { s.AfterFrame(); });
    _inFrame = false;
}

void Application::RunPhysicsSteps()
{
    // Time left over carries to the next frame: with a step of 0.02 s, a frame of 0.05 s runs two
    // steps and keeps 0.01 s. The cap limits how many steps one long frame can cause.
    _physicsAccumulator += std::min(Time::deltaTime(), Time::MAXIMUM_DELTA);
    const double step = Time::physicsStep();
    // A small tolerance keeps 0.02 s frames from drifting into a skipped step by rounding.
    while (_physicsAccumulator + 1e-7 >= step)
    {
        _physicsAccumulator -= step;
        Time::BeginPhysicsStep();
        // Components registered during the step lie beyond this count. Indices below it stay valid
        // because UnregisterLive nulls a slot and does not erase it.
        const std::size_t count = _live.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            Component* c = _live[i];
            if (c && c->_enabledNotified && c->_started)
                c->FixedUpdate();
        }
        ForEachSystem([](FrameSystem& s) { s.PhysicsStep(); });
        _routines.RunPhysicsStep();
        Time::EndPhysicsStep();
    }
}

void Application::RunStartsAndUpdates()
{
    // Components created from here on wait for the next frame's first-frame pass.
    const std::size_t count = _live.size();
    const std::size_t pending = _unstarted.size();
    for (std::size_t i = 0; i < pending; ++i)
    {
        Component* c = _unstarted[i];
        // A component that is disabled now stays in `_unstarted` and gets Start() in the first
        // later frame that finds it enabled.
        if (c && c->_enabledNotified && !c->_started)
        {
            c->_started = true;
            c->Start();
        }
    }
    std::erase_if(_unstarted, [](const Component* c) { return !c || c->_started; });
    // A separate loop, so that every Start() of this pass has run before the first Update().
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = _live[i];
        if (c && c->_enabledNotified && c->_started)
            c->Update();
    }
}

void Application::RunLateUpdates()
{
    // The count is taken anew, so components created during the updates are in it, but they have
    // not started and are passed over.
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = _live[i];
        if (c && c->_enabledNotified && c->_started)
            c->LateUpdate();
    }
}

void Application::RegisterLive(Component& component)
{
    // A slot of zero or more means the component is listed already, so registering twice changes
    // nothing.
    if (component._slot >= 0)
        return;
    component._slot = static_cast<int>(_live.size());
    _live.push_back(&component);
    _unstarted.push_back(&component);
    if (const auto it = _wakingIndex.find(&component); it != _wakingIndex.end())
    {
        // The entry is emptied, not erased, because `_wakingIndex` holds positions of the entries
        // after it.
        if (it->second < _waking.size() && _waking[it->second].Get() == &component)
            _waking[it->second].Reset(); // found through the live list from now on
        _wakingIndex.erase(it);
    }
}

void Application::ExpectWaking(Component& component)
{
    // A tree switched on inside another's activation may list components that are listed already.
    const auto it = _wakingIndex.find(&component);
    // The key is a bare address, which a new component may share with a deleted one. Comparing
    // with the Ref tells a real duplicate from such a leftover.
    if (it != _wakingIndex.end() && it->second < _waking.size() && _waking[it->second].Get() == &component)
        return;
    _wakingIndex[&component] = _waking.size();
    _waking.emplace_back(component);
}

void Application::EndWaking(std::size_t mark)
{
    // A mark of zero belongs to the outermost activation, so nothing is waiting any more.
    if (mark == 0)
    {
        _waking.clear();
        _wakingIndex.clear(); // also drops the keys of components deleted while they waited
        return;
    }
    for (std::size_t i = mark; i < _waking.size(); ++i)
        if (const Component* c = _waking[i].Get())
            _wakingIndex.erase(c);
    // The minimum keeps resize from lengthening the list when it is already shorter than the mark.
    _waking.resize(std::min(mark, _waking.size()));
}

void Application::UnregisterLive(Component& component)
{
    if (component._slot < 0 || component._slot >= static_cast<int>(_live.size()))
        return;
    // Leaves a hole so that a loop over `_live` keeps its place, and the other components keep
    // their slots.
    _live[static_cast<std::size_t>(component._slot)] = nullptr;
    component._slot = -1;
    if (!component._started)
        std::replace(_unstarted.begin(), _unstarted.end(), &component, static_cast<Component*>(nullptr));
    ++_liveHoles;
}

void Application::CompactLive()
{
    if (_liveHoles == 0)
        return;
    // Packs in place and keeps creation order: A, null, B becomes A, B, and B's slot goes from 2
    // to 1. This must not run inside a loop over `_live`, whose indices would shift.
    std::size_t out = 0;
    for (Component* c : _live)
        if (c)
        {
            c->_slot = static_cast<int>(out);
            _live[out++] = c;
        }
    _live.resize(out);
    _liveHoles = 0;
}

void Application::StopCallsOf(const Component& component)
{
    _routines.StopAll(component);
    CancelInvoke(component, "");
}

void Application::MarkDestroying(Object& object)
{
    object.MarkDestroying();
    // The whole tree below a game object is marked, so its components and children count as being
    // destroyed together with it.
    if (auto* go = dynamic_cast<GameObject*>(&object))
    {
        for (const auto& c : go->_components)
            c->MarkDestroying();
        for (const auto& child : go->_children)
            MarkDestroying(*child);
    }
}

void Application::QueueDestroy(Object& object, float seconds)
{
    if (auto* transform = dynamic_cast<Transform*>(&object))
    {
        Log::RuntimeError("the transform of " + transform->GetGameObject().Name() + " cannot be destroyed");
        return;
    }
    // Without a delay the object is marked at once, although it exists until RunDestruction. With
    // a delay it stays unmarked until its time comes.
    if (seconds <= 0.0f)
        MarkDestroying(object);
    // The handle outlives the object, so an object deleted earlier by other means is noticed when
    // the entry falls due.
    _destroy.push_back({object.Handle(), Time::time() + std::max(0.0f, seconds)});
}

void Application::RunDestruction()
{
    // Destruction may queue more (a destroy callback destroying another object): those go this frame too.
    for (std::size_t i = 0; i < _destroy.size(); ++i)
    {
        if (_destroy[i].at > Time::time())
            continue;
        Object* target = _destroy[i].target->object;
        // An empty handle marks the entry as done for the erase below. It is cleared before the
        // destruction, which may grow `_destroy` and move its entries.
        _destroy[i].target.reset();
        if (!target)
            continue;
        MarkDestroying(*target);
        if (auto* object = dynamic_cast<GameObject*>(target))
            Lifecycle::DestroyNow(*object);
        else if (auto* component = dynamic_cast<Component*>(target))
            Lifecycle::DestroyNow(*component);
    }
    std::erase_if(_destroy, [](const PendingDestroy& d) { return !d.target; });
}

void Application::Invoke(Component& target, std::string_view operation, float seconds, float repeatSeconds)
{
    const OperationInfo* op = target.Type().FindOperation(operation);
    // Only operations without parameters are accepted, since a delayed call stores no arguments.
    if (!op || !op->params.empty())
    {
        Log::RuntimeError("Invoke: " + target.Type().name + " has no operation " + std::string(operation) +
                          " without arguments");
        return;
    }
    _calls.push_back({&target, target.Handle(), std::string(operation), Time::time() + std::max(0.0f, seconds),
                      std::max(0.0f, repeatSeconds), false});
}

void Application::CancelInvoke(const Component& target, std::string_view operation)
{
    for (DelayedCall& call : _calls)
        if (call.target == &target && (operation.empty() || call.operation == operation))
            call.cancelled = true;
}

bool Application::IsInvoking(const Component& target, std::string_view operation) const
{
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const DelayedCall& c)
                       { return !c.cancelled && c.target == &target && c.operation == operation; });
}

void Application::RunDelayedCalls()
{
    // Calls added during the pass wait for the next frame, even those with no delay.
    const std::size_t count = _calls.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (_calls[i].cancelled || _calls[i].at > Time::time())
            continue;
        // The handle is asked before `target` is used, since the plain pointer may belong to a
        // deleted component.
        if (!_calls[i].alive->object)
        {
            _calls[i].cancelled = true;
            continue;
        }
        Component& target = *_calls[i].target;
        const std::string operation = _calls[i].operation;
        // The next time counts from the due time, not from now, so lateness does not add up: due
        // at 1.0 and run at 1.01 with a repeat of 0.5, it is next due at 1.5. An entry runs at
        // most once per frame, so a backlog is worked off over later frames.
        if (_calls[i].repeat > 0.0f)
            _calls[i].at += _calls[i].repeat;
        else
            _calls[i].cancelled = true;
        // The call may add or cancel calls; `_calls` may grow, so nothing is held across it.
        CallOperation(target, operation);
    }
    std::erase_if(_calls, [](const DelayedCall& c) { return c.cancelled; });
}

void Application::ActivateScene(std::unique_ptr<Scene> scene)
{
    if (_inFrame)
    {
        // A second request in the same frame replaces the first, whose scene is deleted without
        // having been activated.
        _pendingScene = std::move(scene);
        return;
    }
    // The old scene is unloaded, deleted and its holes closed before the new one registers
    // components, so both are never active together.
    Lifecycle::UnloadScene(*_active);
    _active.reset();
    CompactLive();
    _active = std::move(scene);
    // A scene's physics steps fall on the same frames of it however long the scenes before it ran (an intro movie
    // runs on the clock), so what a scene does from its first frame on does not hang on them.
    _physicsAccumulator = 0.0;
    Lifecycle::ActivateScene(*_active);
}

void Application::ApplyPendingScene()
{
    if (!_pendingScene)
        return;
    // With the flag still set, ActivateScene would only store the scene as pending again.
    _inFrame = false;
    ActivateScene(std::move(_pendingScene));
    _inFrame = true;
}

Scene& Application::CreateScene(std::string_view name, int buildIndex)
{
    auto scene = std::make_unique<Scene>(std::string(name), buildIndex);
    Scene& ref = *scene;
    ActivateScene(std::move(scene));
    // The reference survives the move, as only the owning pointer changes hands. Inside a frame
    // this scene is still pending, and ActiveScene() remains the old one.
    return ref;
}

void Application::KeepAcrossLoads(GameObject& root)
{
    if (root.Parent())
    {
        Log::RuntimeWarning("only a root object can be kept across loads: " + root.Path());
        return;
    }
    Scene* from = root.GetScene();
    if (!from || from == _kept.get())
        return;
    auto& roots = from->_roots;
    const auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& o) { return o.get() == &root; });
    if (it == roots.end())
        return;
    // Ownership is taken out before the erase, which would otherwise delete the object. It changes
    // scenes without being destroyed or created again.
    std::unique_ptr<GameObject> moved = std::move(*it);
    roots.erase(it);
    _kept->AddRoot(std::move(moved));
}

void Application::AddSystem(FrameSystem& system)
{
    if (std::find(_systems.begin(), _systems.end(), &system) != _systems.end())
        return;
    _systems.push_back(&system);
    // Lower `order` runs first, and the stable sort keeps systems of equal order in the sequence
    // they were added.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](const FrameSystem* a, const FrameSystem* b) { return a->order < b->order; });
}

void Application::RemoveSystem(FrameSystem& system)
{
    // Only ends the system's turns in the frame; an adopted one is still owned and lives until the
    // destructor.
    std::erase(_systems, &system);
}

FrameSystem& Application::AdoptSystem(std::unique_ptr<FrameSystem> system)
{
    FrameSystem& ref = *system;
    _ownedSystems.push_back(std::move(system));
    AddSystem(ref);
    return ref;
}

} // namespace engine
