/*
 * Strikes the key when a touch begins on it or moves onto it: the key grows, plays its clip if it
 * has one, and tells the mascot to move a hand.
 */
#include "cards/Mokkin/MokkinKey.h"

#include "cards/Mokkin/MokkinMofli.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(MokkinKey)

void MokkinKey::Describe(engine::TypeBuilder<MokkinKey>& type)
{
    type.Field("curClip", &MokkinKey::curClip);
}

void MokkinKey::Strike()
{
    GetTransform().SetLocalScale(glm::vec3(STRUCK_SCALE));
    if (AudioManager* audio = AudioManager::Instance(); audio && curClip)
        audio->PlayManageSE(curClip);
    // The mascot is searched for on the first strike and then kept.
    if (!_mofli)
        _mofli = engine::FindObjectOfType<MokkinMofli>();
    if (_mofli)
        _mofli->OnTouchKey();
}

void MokkinKey::OnTouchBegan(engine::PointerEventData&)
{
    Strike();
}

void MokkinKey::OnTouchEnter(engine::PointerEventData&)
{
    Strike();
}
