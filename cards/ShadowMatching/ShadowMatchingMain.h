#pragma once

#include "core/audio/AudioHandle.h"
#include "core/base/SingletonBehaviour.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeFwd.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

class ShadowMatchingCharacter;
class ShadowMatchingItem;

// The silhouette quiz: one character at a time asks which silhouette is its own; the child drags one onto the
// attach point and the character answers with its pleased or puzzled look.
class ShadowMatchingMain : public SingletonBehaviour<ShadowMatchingMain>
{
    ENGINE_TYPE(ShadowMatchingMain, SingletonBehaviour<ShadowMatchingMain>)
public:
    enum class ShadowType
    {
        A = 0,
        B = 1,
        C = 2,
        D = 3,
        E = 4,
        F = 5,
        G = 6,
        H = 7,
        I = 8,
        J = 9,
    };

    // One character's silhouettes: entry i of both lists belongs to the silhouette dealt to position i.
    struct ShadowConfig
    {
        ShadowType type = ShadowType::A;
        int correctIndex = 0;
        std::vector<std::shared_ptr<engine::Sprite>> shadowSprits;
        std::vector<glm::vec2> shadowOffset; // the picture's offset while attached

        static void DescribeRecord(engine::RecordBuilder<ShadowConfig>& record);
    };

    static constexpr float NARE_DELAY = 0.1f; // seconds before a narration starts
    static constexpr const char* SPACE_KEY = "space";

    engine::Event<> onUpdateConfig; // raised when the configs are edited while authoring
    std::vector<ShadowConfig> shadowConfigs;
    engine::Ref<engine::Transform> attachTransform;
    std::vector<std::shared_ptr<engine::AudioClip>> nareClips;
    std::shared_ptr<engine::AudioClip> correctSE;
    std::shared_ptr<engine::AudioClip> incorrectSE;
    std::vector<engine::Ref<ShadowMatchingCharacter>> characters;
    engine::Ref<engine::GameObject> panel;  // shown after a right answer
    engine::Ref<engine::GameObject> hatena; // the question mark
    bool isPlayingNare = false;             // a narration started by PlayNareSE is under way
    int curCharacterIndex = 0;
    engine::Ref<ShadowMatchingItem> currentAttachItem;
    engine::RoutineHandle startRoutine;
    engine::RoutineHandle nareRoutine;

    ShadowMatchingCharacter* curCharacter() const;

    void ChangeNextCharacter();
    void PlayNareSE();
    void ChangeCharacter(int index);
    // The first config of that type; none when the scene has none.
    const ShadowConfig* GetConfig(ShadowType type) const;
    void SetEvent(ShadowMatchingItem& item);
    void OnAttatch(ShadowMatchingItem& item);
    void OnDetach(ShadowMatchingItem& item);
    // The authoring tool's edit of the configs.
    void OnValidate();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine OpeningRoutine();
    engine::Routine NareRoutine();
    // A random narration line on a managed channel; none without clips or sound.
    std::optional<AudioHandle> PlayRandomNare();
    static bool IsPlaying(const std::optional<AudioHandle>& handle);
};

ENGINE_ENUM_NAMES(ShadowMatchingMain::ShadowType, {ShadowMatchingMain::ShadowType::A, "A"},
                  {ShadowMatchingMain::ShadowType::B, "B"}, {ShadowMatchingMain::ShadowType::C, "C"},
                  {ShadowMatchingMain::ShadowType::D, "D"}, {ShadowMatchingMain::ShadowType::E, "E"},
                  {ShadowMatchingMain::ShadowType::F, "F"}, {ShadowMatchingMain::ShadowType::G, "G"},
                  {ShadowMatchingMain::ShadowType::H, "H"}, {ShadowMatchingMain::ShadowType::I, "I"},
                  {ShadowMatchingMain::ShadowType::J, "J"})
