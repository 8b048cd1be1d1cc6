/*
 * Repeats scratching sounds while enabled and while the held pointer is over this area, starting a
 * new one when the last has ended.
 */
#include "cards/Scratch/ScratchAreaSoundPlayer.h"

#include "cards/Scratch/ScratchPointer.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_DEFINE_TYPE(ScratchAreaSoundPlayer)

void ScratchAreaSoundPlayer::Describe(engine::TypeBuilder<ScratchAreaSoundPlayer>& type)
{
    type.Field("_layerMask", &ScratchAreaSoundPlayer::_layerMask)
        .Field("_scratchingSEs", &ScratchAreaSoundPlayer::_scratchingSEs)
        .Operation("Init", &ScratchAreaSoundPlayer::Init);
}

void ScratchAreaSoundPlayer::Init()
{
    _isTouching = false;
    IsPlaying = false;
}

bool ScratchAreaSoundPlayer::PointerOverArea() const
{
    // Markers or other areas may be hit at the same point, so the search goes through all hits and
    // accepts just the collider that carries this very player.
    for (const engine::RaycastHit2D& hit : ScratchPointer::All(_layerMask))
        if (hit.collider && hit.collider->GetComponent<ScratchAreaSoundPlayer>() == this)
            return true;
    return false;
}

void ScratchAreaSoundPlayer::Update()
{
    if (!IsPlaying)
        return;
    // Tested again on each frame of a hold, so sliding off the area stops new sounds and sliding
    // back on resumes them.
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0))
        _isTouching = PointerOverArea();
    // Comes after the hold test so that a release wins when both fall in one frame.
    if (engine::Input::GetMouseButtonUp(0))
        _isTouching = false;
    AudioManager* audio = AudioManager::Instance();
    if (!_isTouching || !audio || _scratchingSEs.empty() || audio->IsPlayingSE(_handle))
        return;
    _handle = audio->PlayManageSE(_scratchingSEs);
}
