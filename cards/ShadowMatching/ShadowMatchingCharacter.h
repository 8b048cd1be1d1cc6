#pragma once

#include "cards/ShadowMatching/ShadowMatchingMain.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class SequencialObjectController;

// One character of the quiz with its asking, pleased and puzzled looks; the asking and pleased ones speak by
// playing their "Speak" frames.
class ShadowMatchingCharacter : public engine::Behaviour
{
    ENGINE_TYPE(ShadowMatchingCharacter, engine::Behaviour)
public:
    static constexpr const char* BASE_OBJ_NAME = "base";
    static constexpr const char* OK_OBJ_NAME = "OK";
    static constexpr const char* NG_OBJ_NAME = "NG";
    static constexpr const char* SPEAK_SEQ = "Speak";
    static constexpr const char* DEFAULT_SEQ = "Default";

    ShadowMatchingMain::ShadowType type = ShadowMatchingMain::ShadowType::A;
    engine::Ref<engine::GameObject> baseObj;
    engine::Ref<engine::GameObject> okObj;
    engine::Ref<engine::GameObject> ngObj;

    // The right silhouette's index in the controller's config for this type; -1 when there is none.
    int correctShadowIndex();

    void PlayBase();
    void StopBase();
    void PlayOK();
    void StopOK();
    void ChangeBase();
    void ChangeOK();
    void ChangeNG();

private:
    SequencialObjectController* BaseSeq();
    SequencialObjectController* OkSeq();
    void Show(const engine::GameObject* shown);

    engine::Ref<SequencialObjectController> _baseSeq;
    engine::Ref<SequencialObjectController> _okSeq;
    bool _reportedNoConfig = false;
};
