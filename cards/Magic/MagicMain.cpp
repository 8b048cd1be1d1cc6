/*
 * Collects hits until they add up to a change of form, then blocks further hits for a while.
 * StickHit raises the voltage and, past the threshold, enters CHANGING and calls ChangeMofli,
 * which picks the form, the sound and the smoke. Update lets the voltage drain during PLAY and
 * times the way back from CHANGING.
 */
#include "cards/Magic/MagicMain.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(MagicMain)

void MagicMain::Describe(engine::TypeBuilder<MagicMain>& type)
{
    type.Field("mofliAOS", &MagicMain::mofliAOS)
        .Field("smokeSOC", &MagicMain::smokeSOC)
        .Field("voltage", &MagicMain::voltage)
        .Field("state", &MagicMain::state)
        .Field("curMofliIndex", &MagicMain::curMofliIndex)
        .Field("mofliNum", &MagicMain::mofliNum)
        .Field("changeSE", &MagicMain::changeSE)
        .Field("changeBigSE", &MagicMain::changeBigSE)
        .Operation("StickHit", &MagicMain::StickHit)
        .Operation("ChangeMofli", &MagicMain::ChangeMofli);
}

int MagicMain::FormCount() const
{
    const ActiveObjectSelector* forms = mofliAOS.Get();
    // The smaller of the two counts keeps each drawn index inside the list; a missing selector
    // counts as no forms.
    return forms ? std::min(mofliNum, static_cast<int>(forms->objArray.size())) : 0;
}

// A change must land on another form, so fewer than two would redraw for ever.
void MagicMain::Awake()
{
    if (FormCount() < 2)
        engine::Log::Error(GetGameObject().Path() + ": MagicMain has " + std::to_string(FormCount()) +
                           " forms to change between; it needs at least 2");
}

void MagicMain::StickHit()
{
    if (state == MagicState::CHANGING)
        return;
    voltage += HIT_VOLTAGE;
    // Reaching CHANGE_VOLTAGE exactly is not enough; it has to be exceeded.
    if (voltage <= CHANGE_VOLTAGE)
        return;
    voltage = 0;
    state = MagicState::CHANGING;
    elapsedTime = 0.0f;
    ChangeMofli();
}

void MagicMain::ChangeMofli()
{
    const int count = FormCount();
    if (count < 2)
        return;
    int index = curMofliIndex;
    // With three forms and form 1 showing, a draw of 1 is thrown away until 0 or 2 comes up.
    while (index == curMofliIndex)
        index = engine::Random::Range(0, count);
    // Needs no null check, since a count of at least 2 proves that the selector exists.
    mofliAOS->SelectObjectByIndex(index);
    curMofliIndex = index;
    const bool big = index == BIG_FORM;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(big ? changeBigSE : changeSE);
    if (SequencialObjectController* smoke = smokeSOC.Get())
    {
        // Written on every change, so an ordinary one after the big form returns the smoke to
        // normal size.
        smoke->GetTransform().SetLocalScale(glm::vec3(big ? BIG_SMOKE_SCALE : 1.0f));
        smoke->PlaySequence(SMOKE_SEQUENCE);
    }
}

void MagicMain::Update()
{
    if (state == MagicState::PLAY)
    {
        // Drains by one per frame, not per second, so only hits that outpace it add up.
        if (voltage > 0)
            --voltage;
    }
    else if (state == MagicState::CHANGING)
    {
        elapsedTime += engine::Time::deltaTime();
        if (elapsedTime > CHANGING_SECONDS)
            state = MagicState::PLAY;
    }
}
