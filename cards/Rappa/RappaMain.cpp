/*
 * Plays a note for either input, the five buttons or the tilting trumpet, and has the mascot blow
 * along. Both inputs meet in BlowRappa, where isNormal chooses between the clip of the note and a
 * random silly one. The handle of the last sound is kept so that a release can stop it.
 */
#include "cards/Rappa/RappaMain.h"

#include "cards/Rappa/RappaBody.h"
#include "cards/Rappa/RappaMofli.h"
#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(RappaMain)

void RappaMain::Describe(engine::TypeBuilder<RappaMain>& type)
{
    type.Field("mofli", &RappaMain::mofli)
        .Field("rappa", &RappaMain::rappa)
        .Field("isNormal", &RappaMain::isNormal)
        .Field("normalRappaSE", &RappaMain::normalRappaSE)
        .Field("bakaRappaSE", &RappaMain::bakaRappaSE)
        .Operation("BtnTouchBegan", &RappaMain::BtnTouchBegan)
        .Operation("BtnTouchEnded", &RappaMain::BtnTouchEnded)
        .Operation("BlowRappa", &RappaMain::BlowRappa);
}

void RappaMain::BlowRappa(int soundID)
{
    AudioManager* audio = AudioManager::Instance();
    if (isNormal)
    {
        // An id without a clip makes no sound, yet the mascot still gets its pose.
        if (audio && soundID >= 0 && static_cast<std::size_t>(soundID) < normalRappaSE.size())
            handle = audio->PlayManageSE(normalRappaSE[static_cast<std::size_t>(soundID)], handle);
        if (mofli)
            mofli->BlowNormal(soundID);
        return;
    }
    if (audio && !bakaRappaSE.empty())
        handle = audio->PlayManageSE(
            bakaRappaSE[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bakaRappaSE.size())))],
            handle);
    if (mofli)
        mofli->BlowFool();
}

void RappaMain::BtnTouchBegan(int soundID)
{
    // While the trumpet is dragged its tilt picks the notes, so buttons must neither turn it nor
    // sound.
    if (isDragging)
        return;
    if (rappa)
        rappa->SetRotate(soundID);
    BlowRappa(soundID);
}

void RappaMain::BtnTouchEnded(int)
{
    if (isDragging)
        return;
    // Any negative id turns the trumpet level, to 0 degrees.
    if (rappa)
        rappa->SetRotate(-1);
    if (mofli)
        mofli->StopBlow();
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopManageSE(handle);
}

void RappaMain::RappaDragging(bool dragging)
{
    isDragging = dragging;
    if (dragging)
        return;
    if (mofli)
        mofli->StopBlow();
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopManageSE(handle);
}
