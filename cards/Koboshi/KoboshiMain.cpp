/*
 * Runs the card as a small state machine: ChangeState does the work of entering a state and Update
 * supplies the one timed change. RUN swaps in the running figure and starts a voice clip. Once
 * more than RUN_SECONDS have passed, Update asks for RESTART, which resets the doll, plays a sound
 * and goes straight on to NORMAL.
 */
#include "cards/Koboshi/KoboshiMain.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(KoboshiMain)

void KoboshiMain::Describe(engine::TypeBuilder<KoboshiMain>& type)
{
    type.Field("activeObjectSelector", &KoboshiMain::activeObjectSelector)
        .Field("curState", &KoboshiMain::curState)
        .Field("normalMofli", &KoboshiMain::normalMofli)
        .Field("restartClip", &KoboshiMain::restartClip)
        .Field("runClips", &KoboshiMain::runClips)
        .Operation("ChangeState", &KoboshiMain::ChangeState);
}

void KoboshiMain::Awake()
{
    if (!activeObjectSelector)
        activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (runClips.empty())
        engine::Log::Error(GetGameObject().Path() + ": KoboshiMain has no runClips; the run stays silent");
    // Goes through ChangeState so that the selector is set too, whatever state the field held
    // before.
    ChangeState(KoboshiMainState::NORMAL);
}

void KoboshiMain::ChangeState(KoboshiMainState state)
{
    curState = state;
    ActiveObjectSelector* selector = activeObjectSelector.Get();
    switch (state)
    {
    case KoboshiMainState::RESTART:
        if (KoboshiMofli* doll = normalMofli.Get())
            doll->ResetDefault();
        if (AudioManager* audio = AudioManager::Instance())
            handle = audio->PlayManageSE(restartClip, handle);
        // The nested call leaves curState at NORMAL before the outer one returns, so RESTART never
        // lasts into the next frame.
        ChangeState(KoboshiMainState::NORMAL);
        break;
    case KoboshiMainState::NORMAL:
        if (selector)
            selector->SelectObjectByIndex(OBJ_NORMAL);
        break;
    case KoboshiMainState::RUN:
        Run();
        break;
    }
}

// The figure is placed before it is shown, so it never appears where the last run left it.
void KoboshiMain::Run()
{
    if (ActiveObjectSelector* selector = activeObjectSelector.Get())
    {
        if (selector->objArray.size() > OBJ_RUN)
            if (engine::GameObject* runner = selector->objArray[OBJ_RUN].Get())
                runner->GetTransform().SetPosition(glm::vec3(0.0f));
        selector->SelectObjectByIndex(OBJ_RUN);
    }
    std::shared_ptr<engine::AudioClip> clip = KoboshiMofli::AudioClipLocalize::Random(runClips);
    if (!clip)
        return;
    // No earlier handle is passed in; the new one is kept so that RESTART can hand it over.
    if (AudioManager* audio = AudioManager::Instance())
        handle = audio->PlayManageSE(clip, std::nullopt);
}

void KoboshiMain::Update()
{
    if (curState != KoboshiMainState::RUN)
    {
        // Run does not clear the clock itself; it relies on the frames spent outside RUN holding
        // it at zero.
        elapsedSeconds = 0.0f;
        return;
    }
    elapsedSeconds += engine::Time::deltaTime();
    if (elapsedSeconds > RUN_SECONDS)
        ChangeState(KoboshiMainState::RESTART);
}
