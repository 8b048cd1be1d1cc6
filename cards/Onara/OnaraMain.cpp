/*
 * Runs the rounds of the catching game: emits potatoes on a timer, counts catches and starts over
 * on request. The mascot drives it by reporting a catch, the end of a round and the tap that asks
 * for a new one. One clock does two jobs, spacing the potatoes during a round and holding back the
 * restart after it.
 */
#include "cards/Onara/OnaraMain.h"

#include "cards/Onara/OnaraImo.h"
#include "cards/Onara/OnaraMofli.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Time.h"
#include "touch/emit/ObjectsAreaEmitter.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(OnaraMain)

void OnaraMain::Describe(engine::TypeBuilder<OnaraMain>& type)
{
    type.Field("mofli", &OnaraMain::mofli)
        .Field("isPlaying", &OnaraMain::isPlaying)
        .Field("elapsedTime", &OnaraMain::elapsedTime)
        .Field("imoInterval", &OnaraMain::imoInterval)
        .Field("imoMaxNum", &OnaraMain::imoMaxNum)
        .Field("imoEmitter", &OnaraMain::imoEmitter)
        .Field("score", &OnaraMain::score)
        .Field("scoreText", &OnaraMain::scoreText)
        .Field("getSE", &OnaraMain::getSE)
        .Field("finishSE", &OnaraMain::finishSE)
        .Operation("Finish", &OnaraMain::Finish)
        .Operation("Restart", &OnaraMain::Restart);
}

void OnaraMain::Start()
{
    mofli = engine::FindObjectOfType<OnaraMofli>();
}

void OnaraMain::Update()
{
    elapsedTime += engine::Time::deltaTime();
    // Dead references go first, so potatoes that left the picture free their place. With imoMaxNum
    // at 3 and three live ones, nothing is emitted however long the wait.
    std::erase_if(imoList, [](const engine::Ref<OnaraImo>& imo) { return !imo; });
    if (isPlaying && elapsedTime > imoInterval && static_cast<int>(imoList.size()) < imoMaxNum)
        EmitImo();
}

void OnaraMain::EmitImo()
{
    // The clock restarts even when nothing comes out, so a failed emission is retried after a full
    // interval, not every frame.
    elapsedTime = 0.0f;
    ObjectsAreaEmitter* emitter = imoEmitter.Get();
    engine::GameObject* copy = emitter ? emitter->Emit() : nullptr;
    if (!copy)
        return;
    if (OnaraImo* imo = copy->GetComponent<OnaraImo>())
        imoList.emplace_back(imo);
}

void OnaraMain::Finish()
{
    isPlaying = false;
    elapsedTime = 0.0f;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(finishSE);
}

void OnaraMain::GetImo(OnaraImo* imo)
{
    ++score;
    ShowScore();
    RemoveImo(imo);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(getSE);
}

void OnaraMain::RemoveImo(OnaraImo* imo)
{
    if (!imo)
        return;
    // The entry goes at once, so this potato stops counting towards imoMaxNum.
    std::erase_if(imoList, [imo](const engine::Ref<OnaraImo>& listed) { return listed.Get() == imo; });
    engine::Destroy(imo->GetGameObject());
}

void OnaraMain::Restart()
{
    // Finish zeroed the clock and Update keeps it running: a tap 0.8 s after the fall is ignored,
    // one after 1.2 s goes through.
    if (elapsedTime <= RESTART_AFTER)
        return;
    // The mascot resets itself in its own next Update, while the score and the potatoes are reset
    // right here.
    if (OnaraMofli* mascot = mofli.Get())
        mascot->reservedSetup = true;
    Setup();
}

void OnaraMain::Setup()
{
    score = 0;
    elapsedTime = 0.0f;
    isPlaying = true;
    ShowScore();
    RemoveAllImo();
}

void OnaraMain::RemoveAllImo()
{
    for (const engine::Ref<OnaraImo>& imo : imoList)
        if (OnaraImo* live = imo.Get())
            engine::Destroy(live->GetGameObject());
    imoList.clear();
}

void OnaraMain::ShowScore()
{
    if (engine::TextMesh* text = scoreText.Get())
        text->text = std::to_string(score);
}
