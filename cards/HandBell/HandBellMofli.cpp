/*
 * Plays a random song when the mascot is tapped and swaps its frame sequence to match. The tap
 * starts the playing sequence, then hands the song player a callback that restores the default
 * one. The sway is therefore not timed here: it lasts until the song player reports the end.
 */
#include "cards/HandBell/HandBellMofli.h"

#include "cards/HandBell/HandBellSongPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

ENGINE_DEFINE_TYPE(HandBellMofli)

void HandBellMofli::Describe(engine::TypeBuilder<HandBellMofli>& type)
{
    type.Field("_songPlayer", &HandBellMofli::_songPlayer);
}

void HandBellMofli::Start()
{
    _sequentialObjectController.Reset(GetComponent<SequencialObjectController>());
    PlaySequence(SEQUENCE_DEF);
}

void HandBellMofli::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    // Must come before PlaySong: a song with no notes calls the callback inside that call, and the
    // default sequence has to win.
    PlaySequence(SEQUENCE_PLAY);
    const int index = engine::Random::Range(0, SONG_COUNT);
    if (HandBellSongPlayer* player = _songPlayer.Get())
    {
        // The player may outlive the mascot within the scene's teardown: the action checks it is still there.
        engine::Ref<HandBellMofli> self(this);
        player->PlaySong(index,
                         [self]
                         {
                             if (HandBellMofli* mofli = self.Get())
                                 mofli->PlaySequence(SEQUENCE_DEF);
                         });
    }
}

// Does nothing until Start has found the frame controller.
void HandBellMofli::PlaySequence(const char* name)
{
    if (SequencialObjectController* frames = _sequentialObjectController.Get())
        frames->PlaySequence(std::string(name));
}
