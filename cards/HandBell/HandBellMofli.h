#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class HandBellSongPlayer;
class SequencialObjectController;

// The mascot beside the bells: a tap makes it play one of the songs, swaying until the song is over.
class HandBellMofli : public VyxBehaviour
{
    ENGINE_TYPE(HandBellMofli, VyxBehaviour)
public:
    static constexpr const char* SEQUENCE_DEF = "Def";
    static constexpr const char* SEQUENCE_PLAY = "Play";
    static constexpr int SONG_COUNT = 3;

    engine::Ref<HandBellSongPlayer> _songPlayer;
    engine::Ref<SequencialObjectController> _sequentialObjectController;

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void PlaySequence(const char* name);
};
