#pragma once

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/runtime/FrameSystem.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/Services.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

class Component;
class GameObject;
class Scene;

struct ApplicationSettings
{
    bool headless = true;
    float frameTime = 1.0f / 60.0f; // the fixed step of a headless run, seconds
    int targetFrameRate = 60;
    int vSyncCount = 0;
    std::string dataDir;  // the app's data folder; empty: the platform's default
    std::string language; // "ja", "en" or "zh" to override the device's; empty: the device's
};

// Runs the frame. One application exists at a time; tests make their own and step it. It owns the process-wide
// state of its run (Services): a new application starts from a clean screen, input, mixer, random source, clock,
// device, paths and log, keeping only what was set before it started.
//
// One frame, in this order: 1 scene activation; 2 physics steps of fixed length (each: physics-step callbacks,
// simulation and contacts, routines waiting for the step); 3 input and pointer dispatch; 4 first-frame callbacks,
// then per-frame callbacks; 5 routines waiting for a frame, seconds, a condition or an operation, then delayed
// calls; 6 animators; 7 late callbacks; 8 drawing; 9 routines waiting for the end of the frame; 10 deferred
// destruction.
class Application
{
public:
    explicit Application(ApplicationSettings settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static Application* CurrentOrNull();

    void Frame();                      // one frame of the configured frame time
    void Frame(float unscaledSeconds); // one frame of the given length
    void RunFrames(int count);
    void Quit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    bool InFrame() const { return _inFrame; }
    const ApplicationSettings& Settings() const { return _settings; }
    void SetTargetFrameRate(int fps) { _settings.targetFrameRate = fps; }
    void SetVSyncCount(int count) { _settings.vSyncCount = count; }

    // Scenes: the active one, and the scene of objects kept across loads.
    Scene& ActiveScene() const { return *_active; }
    Scene& KeptScene() const { return *_kept; }
    // Replaces the active scene (single mode): the old scene's objects get their disable and destroy
    // callbacks, except the kept ones; then the new scene becomes the active one and its objects are created.
    // Asked for inside a frame, it happens at the start of the next frame.
    void ActivateScene(std::unique_ptr<Scene> scene);
    Scene& CreateScene(std::string_view name, int buildIndex = -1); // an empty scene, activated as above
    void KeepAcrossLoads(GameObject& root);

    RoutineScheduler& Routines() { return _routines; }
    Services& RunServices() const { return *_services; }

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);
    // A system the application owns (made on first use by a runtime part): added at once, deleted with the
    // application after its scenes have been unloaded.
    FrameSystem& AdoptSystem(std::unique_ptr<FrameSystem> system);
    template <typename T>
    T* FindSystem() const
    {
        for (FrameSystem* system : _systems)
            if (auto* typed = dynamic_cast<T*>(system))
                return typed;
        return nullptr;
    }
    // Every system of type T, in the order they were added.
    template <typename T>
    std::vector<T*> FindSystems() const
    {
        std::vector<T*> found;
        for (FrameSystem* system : _systems)
            if (auto* typed = dynamic_cast<T*>(system))
                found.push_back(typed);
        return found;
    }
    // The application's one system of type T, adopted on first use.
    template <typename T>
    T& SystemOf()
    {
        if (T* found = FindSystem<T>())
            return *found;
        return static_cast<T&>(AdoptSystem(std::make_unique<T>()));
    }

    // Components that have had their creation callback, in creation order; null where one was deleted.
    std::span<Component* const> LiveComponents() const { return _live; }
    void RegisterLive(Component& component);
    void UnregisterLive(Component& component);
    // Components of trees being activated (a scene, an instantiated copy, an object switched on) that have yet to
    // get their creation callback, in the order they will get it; none where one has had it or is gone. Finds
    // see them after the live ones, so a creation callback finds everything its activation brings.
    std::span<const Ref<Component>> WakingComponents() const { return _waking; }
    std::size_t BeginWaking() const { return _waking.size(); } // the mark that EndWaking takes back to
    void ExpectWaking(Component& component);
    void EndWaking(std::size_t mark);
    // Ends every routine and delayed call of a component (deactivation, destruction).
    void StopCallsOf(const Component& component);

    void QueueDestroy(Object& object, float seconds);

    void Invoke(Component& target, std::string_view operation, float seconds, float repeatSeconds);
    void CancelInvoke(const Component& target, std::string_view operation); // empty name: all
    bool IsInvoking(const Component& target, std::string_view operation) const;

private:
    struct DelayedCall
    {
        Component* target = nullptr;
        std::shared_ptr<ObjectHandle> alive;
        std::string operation;
        double at = 0.0;
        float repeat = 0.0f;
        bool cancelled = false;
    };
    struct PendingDestroy
    {
        std::shared_ptr<ObjectHandle> target;
        double at = 0.0;
    };

    void ApplyPendingScene();
    void RunPhysicsSteps();
    void RunStartsAndUpdates();
    void RunDelayedCalls();
    void RunLateUpdates();
    void RunDestruction();
    void CompactLive();
    void MarkDestroying(Object& object);
    template <typename Fn>
    void ForEachSystem(Fn&& fn);

    // First, so that it is made before and deleted after everything of the run that uses it.
    std::unique_ptr<Services> _services = Services::Begin();
    ApplicationSettings _settings;
    std::unique_ptr<Scene> _kept;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _pendingScene;
    RoutineScheduler _routines;
    std::vector<FrameSystem*> _systems;
    std::vector<std::unique_ptr<FrameSystem>> _ownedSystems;
    std::vector<Component*> _live;
    std::size_t _liveHoles = 0;
    std::vector<Component*> _unstarted; // live, not yet given their first-frame callback
    std::vector<Ref<Component>> _waking;
    std::unordered_map<const Component*, std::size_t> _wakingIndex; // where each still waiting one is in _waking
    std::vector<DelayedCall> _calls;
    std::vector<PendingDestroy> _destroy;
    double _physicsAccumulator = 0.0;
    bool _inFrame = false;
    bool _quit = false;
    Application* _previous = nullptr;
};

} // namespace engine
