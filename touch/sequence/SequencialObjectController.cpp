/*
 * Steps through lists of objects by elapsed time, hiding the old frame and showing the new one
 * through Show. PlaySequence makes a record current and picks its first frame; Update then adds up
 * time, moves on by whole frames and, at the end of the frames or of the duration, follows
 * nextSeqName. curSeqObj, curObjectIndex and curObj describe the same frame and change together
 * when a frame is selected. Pausing stops the clocks but keeps isPlaying set, while
 * DisableSequence hides the frame and stops playback.
 */
#include "touch/sequence/SequencialObjectController.h"

#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_TYPE(SequencialObjectController)

void SequencialObjectController::Describe(engine::TypeBuilder<SequencialObjectController>& type)
{
    type.Field("defaultObj", &SequencialObjectController::defaultObj)
        .Field("seqOnCreate", &SequencialObjectController::seqOnCreate)
        .Field("controllBySetActive", &SequencialObjectController::controllBySetActive)
        .Field("seqObjList", &SequencialObjectController::seqObjList)
        .Operation("PlaySequence", static_cast<void (SequencialObjectController::*)(const std::string&)>(
                                       &SequencialObjectController::PlaySequence))
        .Operation("PlaySequenceContinuity", &SequencialObjectController::PlaySequenceContinuity)
        .Operation("PlayCurrentSequence", &SequencialObjectController::PlayCurrentSequence)
        .Operation("RandomSequence", &SequencialObjectController::RandomSequence)
        .Operation("DisableSequence", &SequencialObjectController::DisableSequence)
        .Operation("SetNextSeqObj", &SequencialObjectController::SetNextSeqObj);
}

void SequencialObjectController::Show(engine::GameObject* object, bool shown) const
{
    if (!object)
        return;
    if (controllBySetActive)
    {
        object->SetActive(shown);
        return;
    }
    // Only the renderer found on the object itself is switched; an object without one is left as
    // it is.
    if (auto* renderer = object->GetComponent<engine::Renderer>())
        renderer->SetEnabled(shown);
}

// Guards the frame arithmetic, where the frame count is a divisor, and the access to the first
// frame.
bool SequencialObjectController::HasFrames(const SequencialObject& record) const
{
    if (!record.objList.empty())
        return true;
    engine::Log::Error("SequencialObjectController on " + Name() + ": sequence \"" + record.name + "\" has no frames");
    return false;
}

void SequencialObjectController::Awake()
{
    // All frames are hidden before the default is shown, so a default that is also a frame of a
    // sequence stays visible.
    for (const SequencialObject& record : seqObjList)
        for (const auto& frame : record.objList)
            Show(frame.Get(), false);
    if (defaultObj)
    {
        Show(defaultObj.Get(), true);
        curObj = defaultObj;
    }
    time = 0.0f;
    totalTime = 0.0f;
    // Playing only when the sequence exists with frames, so a component waiting for its end is not held for ever.
    isPlaying = false;
    if (!seqOnCreate.empty())
        PlaySequence(seqOnCreate, 0.0f);
}

void SequencialObjectController::PlaySequence(const std::string& seqName)
{
    PlaySequence(seqName, 0.0f);
}

// Starts the named sequence at a fraction of its length. The search runs through the whole list,
// so of several records with this name the last one that has frames ends up playing.
void SequencialObjectController::PlaySequence(const std::string& seqName, float progress)
{
    Show(defaultObj.Get(), false);
    bool found = false;
    for (SequencialObject& record : seqObjList)
    {
        if (record.name != seqName)
            continue;
        found = true;
        if (!HasFrames(record))
            continue;
        Show(curObj.Get(), false);
        curSeqObj = &record;
        seqObjName = record.name;
        time = 0.0f;
        // The time limit starts as far along as the frames: a duration of 4 s at progress 0.5
        // counts 2 s as already played.
        totalTime = record.duration * progress;
        const int count = static_cast<int>(record.objList.size());
        const int k = static_cast<int>(std::floor(static_cast<float>(count) * progress));
        // Wraps into the valid range, also for negative values, where % alone would give a
        // negative index. With 8 frames, progress 0.5 gives frame 4, 1.0 gives 8 and wraps to 0,
        // and -0.25 gives -2 and wraps to 6.
        curObjectIndex = ((k % count) + count) % count;
        isPlaying = true;
        isPause = false;
        curObj = record.objList[curObjectIndex];
        Show(curObj.Get(), true);
    }
    if (!found)
        engine::Log::Info("Sequence Not Found! : " + seqName);
}

void SequencialObjectController::PlaySequence(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= seqObjList.size())
    {
        engine::Log::Error("SequencialObjectController on " + Name() + ": no sequence at index " +
                           std::to_string(index));
        return;
    }
    // Copied: playing may re-point the current record, and the name must outlive that.
    const std::string name = seqObjList[index].name;
    PlaySequence(name, 0.0f);
}

void SequencialObjectController::PlaySequenceContinuity(const std::string& seqName)
{
    // Only the name counts, not isPlaying, so a sequence that has stopped but is still current is
    // not restarted.
    if (curSeqObj && curSeqObj->name == seqName)
        return;
    PlaySequence(seqName, 0.0f);
}

// Restarts the current record from its first frame without a lookup by name; defaultObj is not
// touched.
void SequencialObjectController::PlayCurrentSequence()
{
    if (!curSeqObj || !HasFrames(*curSeqObj))
        return;
    Show(curObj.Get(), false);
    time = 0.0f;
    totalTime = 0.0f;
    curObjectIndex = 0;
    curObj = curSeqObj->objList[0];
    Show(curObj.Get(), true);
    isPlaying = true;
    isPause = false;
}

void SequencialObjectController::RandomSequence()
{
    if (seqObjList.empty())
    {
        engine::Log::Error("SequencialObjectController on " + Name() + ": no sequences to draw from");
        return;
    }
    // The draw does not exclude the current sequence, which then starts again from its first
    // frame.
    PlaySequence(engine::Random::Range(0, static_cast<int>(seqObjList.size())));
}

void SequencialObjectController::DisableSequence()
{
    // The frame is hidden below through its index, so the reference can go first. curSeqObj stays
    // set, which lets PlayCurrentSequence start it again.
    curObj = nullptr;
    isPlaying = false;
    if (!curSeqObj)
        return;
    if (curObjectIndex >= 0 && static_cast<std::size_t>(curObjectIndex) < curSeqObj->objList.size())
        Show(curSeqObj->objList[curObjectIndex].Get(), false);
}

void SequencialObjectController::PauseSequence(bool b)
{
    isPause = b;
}

void SequencialObjectController::PauseSequence(bool b, int i)
{
    // A rejected index leaves the frame as it was, but the pause flag is still applied.
    SelectIndex(i);
    isPause = b;
}

void SequencialObjectController::SelectIndex(int i)
{
    if (!curSeqObj || i < 0 || static_cast<std::size_t>(i) >= curSeqObj->objList.size())
    {
        engine::Log::Error("SequencialObjectController on " + Name() + ": no frame " + std::to_string(i) +
                           " in the current sequence");
        return;
    }
    // The clocks and isPlaying are not changed, so a running sequence goes on from this frame with
    // the time already gathered.
    Show(curObj.Get(), false);
    curObjectIndex = i;
    curObj = curSeqObj->objList[i];
    Show(curObj.Get(), true);
}

void SequencialObjectController::SetNextSeqObj(const std::string& name)
{
    // Writes into the record inside seqObjList, so the new successor also holds for later plays of
    // that sequence.
    if (curSeqObj)
        curSeqObj->nextSeqName = name;
}

// Returns the first match, or null. The pointer refers into seqObjList and is invalid once that
// list reallocates.
SequencialObject* SequencialObjectController::GetSequencialObject(const std::string& name)
{
    for (SequencialObject& record : seqObjList)
        if (record.name == name)
            return &record;
    return nullptr;
}

// Reaches the frames of every sequence, hidden ones included, but only a renderer on the frame
// object itself.
void SequencialObjectController::ChangeSortingOrder(const std::string& layerName, int order)
{
    for (const SequencialObject& record : seqObjList)
        for (const auto& frame : record.objList)
            if (auto* renderer = frame ? frame->GetComponent<engine::Renderer>() : nullptr)
            {
                renderer->sortingLayerName = layerName;
                renderer->sortingOrder = order;
            }
}

void SequencialObjectController::ChangeSortingOrder(int order)
{
    for (const SequencialObject& record : seqObjList)
        for (const auto& frame : record.objList)
            if (auto* renderer = frame ? frame->GetComponent<engine::Renderer>() : nullptr)
                renderer->sortingOrder = order;
}

// Needs a current record. Update calls it for a sequence that neither loops nor has a time limit,
// once the last frame has had its time.
void SequencialObjectController::Finish()
{
    const std::string next = curSeqObj->nextSeqName;
    if (next == SequencialObject::DESTROY_NAME)
        engine::Destroy(GetGameObject());
    else if (!next.empty())
        PlaySequence(next, 0.0f);
    else
        isPlaying = false;
}

void SequencialObjectController::Update()
{
    if (isPause || !curSeqObj || !isPlaying)
        return;
    const float dt = engine::Time::deltaTime();
    time += dt;
    totalTime += dt;
    // The limit applies to looping sequences too. A successor started here resets time to 0, so
    // the frame step below waits for its first frame to run out.
    if (curSeqObj->duration != 0.0f && totalTime >= curSeqObj->duration)
    {
        isPlaying = false;
        const std::string next = curSeqObj->nextSeqName;
        if (next == SequencialObject::DESTROY_NAME)
            engine::Destroy(GetGameObject());
        else if (!next.empty())
            PlaySequence(next, 0.0f);
    }
    // Frames removed from a record while it plays: stop rather than divide by nothing.
    if (!HasFrames(*curSeqObj))
    {
        isPlaying = false;
        return;
    }
    const float spf = curSeqObj->SecondsPerFrame();
    if (time <= spf)
    {
        objChanged = false;
        return;
    }
    const int count = static_cast<int>(curSeqObj->objList.size());
    const int last = count - 1;
    if (!curSeqObj->loopable && curObjectIndex >= last)
    {
        // With a time limit set, the last frame stays shown until the check above ends the
        // sequence.
        if (curSeqObj->duration == 0.0f)
            Finish();
        return;
    }
    // A slow update may cover several frames: at 10 fps, a time of 0.25 s gives k = 2.
    const int k = static_cast<int>(std::floor(time / spf));
    if (curObjectIndex >= 0 && curObjectIndex < count)
        Show(curSeqObj->objList[curObjectIndex].Get(), false);
    // From index 2 of 4 with k = 2, a looping sequence wraps to 0 and any other stops at 3.
    curObjectIndex = curSeqObj->loopable ? (curObjectIndex + k) % count : std::min(curObjectIndex + k, last);
    curObj = curSeqObj->objList[curObjectIndex];
    Show(curObj.Get(), true);
    // Keeps the unused remainder, 0.05 s in the example above, so the rate does not drift with
    // uneven updates.
    time -= static_cast<float>(k) * spf;
    objChanged = true;
    objName = curObj ? curObj->Name() : std::string();
}
