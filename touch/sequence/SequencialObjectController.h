#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObject.h"

#include <string>
#include <vector>

// Plays named frame-by-frame sequences whose frames are whole objects.
class SequencialObjectController : public engine::Behaviour
{
    ENGINE_TYPE(SequencialObjectController, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> defaultObj; // shown at creation, hidden by every play
    std::string seqOnCreate;
    bool controllBySetActive = false; // frames shown by activation; otherwise by their renderer's switch
    std::vector<SequencialObject> seqObjList;
    // Points into seqObjList, which is not resized while a sequence is current.
    SequencialObject* curSeqObj = nullptr;
    int curObjectIndex = 0;
    engine::Ref<engine::GameObject> curObj;
    float time = 0.0f;
    float totalTime = 0.0f;
    bool isPlaying = false;
    bool isPause = false;
    bool objChanged = false;
    std::string objName;
    std::string seqObjName;

    int CurObjectIndex() const { return curObjectIndex; }

    void PlaySequence(const std::string& seqName);
    void PlaySequence(const std::string& seqName, float progress);
    void PlaySequence(int index);
    void PlaySequenceContinuity(const std::string& seqName);
    void PlayCurrentSequence();
    void RandomSequence();
    void DisableSequence();
    void PauseSequence(bool b);
    void PauseSequence(bool b, int i);
    void SelectIndex(int i);
    void SetNextSeqObj(const std::string& name);
    SequencialObject* GetSequencialObject(const std::string& name);
    void ChangeSortingOrder(const std::string& layerName, int order);
    void ChangeSortingOrder(int order);

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(engine::GameObject* object, bool shown) const;
    void Finish(); // a sequence that reached its end: destroy, chain or stop
    bool HasFrames(const SequencialObject& record) const;
};
