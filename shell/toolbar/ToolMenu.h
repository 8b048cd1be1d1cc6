#pragma once

#include "core/scenes/SceneInfo.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine
{
class Animator;
class Image;
struct AudioClip;
} // namespace engine

// The row of buttons over the selection menu and every card. Cards never change the scene themselves: they hook
// into a button with handlers that run before its default action (and may cancel it) or after it.
class ToolMenu : public engine::Behaviour
{
    ENGINE_TYPE(ToolMenu, engine::Behaviour)
public:
    // One bit per button type.
    enum class ToolTypeFlag : std::int32_t
    {
        None = 0,
        Home = 1,
        Card = 2,
        Sound = 4,
        Help = 8,
        Lock = 16,
        Change = 32,
        Reset = 64,
        Name = 128,
        Color = 256,
        Hyper = 512
    };
    friend ENGINE_ENUM_NAMES(ToolTypeFlag, {ToolTypeFlag::None, "None"}, {ToolTypeFlag::Home, "Home"},
                             {ToolTypeFlag::Card, "Card"}, {ToolTypeFlag::Sound, "Sound"}, {ToolTypeFlag::Help, "Help"},
                             {ToolTypeFlag::Lock, "Lock"}, {ToolTypeFlag::Change, "Change"},
                             {ToolTypeFlag::Reset, "Reset"}, {ToolTypeFlag::Name, "Name"},
                             {ToolTypeFlag::Color, "Color"}, {ToolTypeFlag::Hyper, "Hyper"});

    friend constexpr ToolTypeFlag operator|(ToolTypeFlag a, ToolTypeFlag b)
    {
        return static_cast<ToolTypeFlag>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
    }
    friend constexpr ToolTypeFlag operator&(ToolTypeFlag a, ToolTypeFlag b)
    {
        return static_cast<ToolTypeFlag>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
    }
    static constexpr bool HasAny(ToolTypeFlag flags, ToolTypeFlag bits) { return (flags & bits) != ToolTypeFlag::None; }

    // What the Change button does; a setting.
    enum class ChangeButtonMode : std::int32_t
    {
        Change = 0, // a random card
        Reset = 1   // the current card again
    };
    friend ENGINE_ENUM_NAMES(ChangeButtonMode, {ChangeButtonMode::Change, "Change"},
                             {ChangeButtonMode::Reset, "Reset"});

    // The button objects of one type; several per type, e.g. one per screen layout.
    struct TypeObjects
    {
        ToolTypeFlag type = ToolTypeFlag::None;
        std::vector<engine::Ref<engine::GameObject>> objects;

        static void DescribeRecord(engine::RecordBuilder<TypeObjects>& record);
    };

    // A handler names the object and the operation it calls; two handlers are equal when both match, so a caller
    // removes its handler with a newly made one. A handler whose object has been deleted is skipped.
    template <typename R>
    class MenuHandler
    {
    public:
        template <typename T, typename C>
        requires std::is_base_of_v<C, T> MenuHandler(T& target, R (C::*operation)())
        {
            C& self = target;
            _target = &self;
            static_assert(sizeof(operation) <= sizeof(Key));
            std::memcpy(_key.data(), &operation, sizeof(operation));
            if constexpr (std::is_base_of_v<engine::Object, T>)
                _alive = static_cast<const engine::Object&>(target).Handle();
            _call = [&self, operation]() { return (self.*operation)(); };
        }

        // A callable that is not a member operation: `operation` is any name unique for `owner`.
        MenuHandler(const engine::Object& owner, std::string_view operation, std::function<R()> call)
            : _target(&owner), _name(operation), _alive(owner.Handle()), _call(std::move(call))
        {
        }

        bool Alive() const { return !_alive || _alive->object != nullptr; }
        R operator()() const { return _call(); }

        friend bool operator==(const MenuHandler& a, const MenuHandler& b)
        {
            return a._target == b._target && a._key == b._key && a._name == b._name;
        }

    private:
        using Key = std::array<unsigned char, 2 * sizeof(void*)>;
        const void* _target = nullptr;
        Key _key{};
        std::string _name;
        std::shared_ptr<engine::ObjectHandle> _alive;
        std::function<R()> _call;
    };

    // True: the handler has dealt with the click; the default action and the post-handlers are skipped.
    using ToolMenuButtonPreHandler = MenuHandler<bool>;
    using ToolMenuButtonPostHandler = MenuHandler<void>;
    template <typename H>
    using HandlerMap = std::map<ToolTypeFlag, std::vector<H>>;

    static constexpr const char* SELECT_LEVEL = "Select";
    static constexpr const char* TOP_LEVEL = "Top";
    static constexpr float OUT_WAIT_SECONDS = 0.1f; // the out-animation's head start before the request
    static constexpr float ACTIVATION_HOLD = 0.4f;  // the new scene waits this long for the out-animation
    static constexpr int RANDOM_DRAW_RANGE = 1000;  // a random change draws r in [0, RANDOM_DRAW_RANGE)
    static constexpr float DISABLED_GREY = 0.5f;    // the tint of a button the child lock switches off

    // Shared by every tool bar for the run; false at launch, never saved.
    static inline bool NameHidden = false;      // card titles are hidden
    static inline bool ColorSilhouette = false; // touch pieces are drawn as black silhouettes
    static inline bool childLock = false;

    engine::Ref<engine::GameObject> iconRoot4x3;
    engine::Ref<engine::GameObject> iconRoot16x9;
    std::vector<TypeObjects> typeObjects;
    std::vector<engine::Ref<engine::GameObject>> childlockMessages;
    std::vector<engine::Ref<engine::Animator>> changeButtonAnimators; // triggers "In" and "Out"
    std::vector<engine::Ref<engine::GameObject>> helpPanels;
    bool helpPanelActive = false;
    ToolTypeFlag SelectToolTypes = static_cast<ToolTypeFlag>(415);
    ToolTypeFlag ContentToolTypes = static_cast<ToolTypeFlag>(1023);
    ToolTypeFlag LockTargetTypes = static_cast<ToolTypeFlag>(5);
    std::vector<engine::Ref<engine::GameObject>> soundDisalbleSign;
    std::vector<engine::Ref<engine::GameObject>> nameDisalbleSign;
    std::vector<engine::Ref<engine::GameObject>> colorDisalbleSign;
    std::vector<engine::Ref<engine::GameObject>> normalButtons;
    std::vector<engine::Ref<engine::GameObject>> hyperButtons;
    engine::Ref<engine::Image> contentAreaImage;
    engine::Color hyperBgColor = engine::Color::White();
    engine::Color hyperCameraColor = engine::Color::White();
    std::shared_ptr<engine::AudioClip> dialogSE;
    std::shared_ptr<engine::AudioClip> nameOnSE;
    std::shared_ptr<engine::AudioClip> nameOffSE;
    std::shared_ptr<engine::AudioClip> colorOnSE;
    std::shared_ptr<engine::AudioClip> colorOffSE;
    std::shared_ptr<engine::AudioClip> soundOnSE;
    std::shared_ptr<engine::AudioClip> helpOnSE;
    std::shared_ptr<engine::AudioClip> helpOffSE;
    std::shared_ptr<engine::AudioClip> lockOnSE;
    std::shared_ptr<engine::AudioClip> lockOffSE;
    std::vector<std::shared_ptr<engine::AudioClip>> changeSE; // one picked at random each time
    HandlerMap<ToolMenuButtonPreHandler> preMenuHandlerMap;
    HandlerMap<ToolMenuButtonPostHandler> postMenuHandlerMap;
    engine::Event<> HomeDialogOpen;
    engine::Event<> HomeDialogClose;
    SceneInfo currentSceneInfo; // the catalogue entry of this scene, taken just before the first frame

    bool isSelectScene() const;
    bool isHyper() const { return currentSceneInfo.isHyperContent(); }

    void RegisterPreMenuHandler(ToolTypeFlag type, const ToolMenuButtonPreHandler& handler);
    void RegisterPostMenuHandler(ToolTypeFlag type, const ToolMenuButtonPostHandler& handler);
    void UnregisterPreMenuHandler(ToolTypeFlag type, const ToolMenuButtonPreHandler& handler);
    void UnregisterPostMenuHandler(ToolTypeFlag type, const ToolMenuButtonPostHandler& handler);

    // The one pair behind the four above: a duplicate is ignored, removal takes the first equal handler.
    template <typename H>
    static void RegisterMenuHandler(HandlerMap<H>& map, ToolTypeFlag type, const H& handler)
    {
        std::vector<H>& list = map[type];
        for (const H& existing : list)
            if (existing == handler)
                return;
        list.push_back(handler);
    }
    template <typename H>
    static void UnregisterMenuHandler(HandlerMap<H>& map, ToolTypeFlag type, const H& handler)
    {
        const auto found = map.find(type);
        if (found == map.end())
            return;
        std::vector<H>& list = found->second;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == handler)
            {
                list.erase(it);
                return;
            }
    }

    // Entry points bound to the buttons in the tool bar's template.
    void OnClickHomeButton();
    void OnClickFoodButton();
    void OnChangeButtonClick();
    void OnClickSoundButton();
    void OnClickHelpButton();
    void OnClickNameButton();
    void OnClickColorButton();
    void OnPressLockButton();
    void OnReleaseLockButton();
    void OnLongTapLockButton();
    void OnLongTapLockButton(bool useMenuHandler);
    void OnClickHyperButton();

    // The Card and Change actions, public so that a card whose pre-handler took the click can run them later.
    void FoodButtonProcess();
    void ChangeButtonProcess();

    bool ExecutePreMenuHandler(ToolTypeFlag type);
    void ExecutePostMenuHandler(ToolTypeFlag type);
    void LoadContent(const std::string& levelName);
    void LoadRandomContent();
    void ReloadCurrentContent();
    void PlayContentOut();
    void LockChild();
    void UnlockChild();
    void UpdateChildLock();
    void SetActive(ToolTypeFlag flags);
    void SetEnable(ToolTypeFlag flags, bool enable);
    void SetupChangeButton();
    void SetupHyper();
    void ChangeSoundBtn();
    void ChangeNameBtn();
    void ChangeColorBtn();

    // The random change's pick among `candidates` (the catalogue's normal cards in the build list, other than the
    // current one) given the history of recent picks, oldest first; empty when there is nothing to pick.
    static std::string PickRandomLevel(const std::vector<std::string>& candidates,
                                       const std::vector<std::string>& history, int draw);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadAfterOut(std::string levelName);
    void OnHomeDialogResult(bool yes);
    void PlayChangeSE();
    void SetTrigger(const std::string& trigger);
    template <typename F>
    void ForEachObject(ToolTypeFlag flags, F&& call);
    static void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);
    static std::string LoadedLevelName();
};
