/*
 * Answers touches at once with a clap or an opening sequence, and runs shakes as routines that
 * last over many frames. PlaySeq and Shake do not stop an earlier routine, so several may run
 * together. The clapping ones go by the player's isPlaying flag before starting another clap, and
 * the jittering ones share a count and one rest position.
 */
#include "cards/Castanet/CastanetBody.h"

#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#include <string>

ENGINE_DEFINE_TYPE(CastanetBody)

void CastanetBody::Describe(engine::TypeBuilder<CastanetBody>& type)
{
    type.Field("clipsJP", &CastanetBody::clipsJP)
        .Field("clipsEN", &CastanetBody::clipsEN)
        .Field("clipsCN", &CastanetBody::clipsCN)
        .Operation("PlaySeq", &CastanetBody::PlaySeq)
        .Operation("Shake", &CastanetBody::Shake);
}

void CastanetBody::Awake()
{
    const SequencialObjectController* soc = Soc();
    // This only reports: PlayIndex checks the range before each call, so the sequences that do
    // exist can still be played.
    if (!soc || soc->seqObjList.size() < SEQUENCE_COUNT)
        engine::Log::Error("CastanetBody on " + GetGameObject().Name() + ": its player needs " +
                           std::to_string(SEQUENCE_COUNT) + " sequences, has " +
                           std::to_string(soc ? soc->seqObjList.size() : 0));
}

SequencialObjectController* CastanetBody::Soc()
{
    // Looked up on first use and then kept; a lookup that found nothing is tried again at the next
    // call.
    if (!_soc)
        _soc = GetComponent<SequencialObjectController>();
    return _soc.Get();
}

// Picks the current language's clacks and sounds one of them.
void CastanetBody::PlayClap()
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        TapSE = clipsJP;
        break;
    case LocalizeSystem::Language::Chinese:
        TapSE = clipsCN;
        break;
    default:
        TapSE = clipsEN;
        break;
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(TapSE);
}

// A player without that sequence has reported it at creation; it is not asked.
void CastanetBody::PlayIndex(int index)
{
    // The cast turns a negative index into a huge number, so this one comparison rejects both ends
    // of the range.
    if (SequencialObjectController* soc = Soc(); soc && static_cast<std::size_t>(index) < soc->seqObjList.size())
        soc->PlaySequence(index);
}

void CastanetBody::Tapping()
{
    PlayClap();
    // The upper bound is left out, so this gives 4 or 5.
    const int index = engine::Random::Range(TOUCHED_FIRST, TOUCHED_FIRST + 2);
    PlayIndex(index);
    engine::Log::Info(std::to_string(index));
}

void CastanetBody::Reset()
{
    const int index = engine::Random::Range(OPEN_FIRST, OPEN_FIRST + 2);
    PlayIndex(index);
    engine::Log::Info(std::to_string(index));
}

void CastanetBody::PlayOneSeq()
{
    PlayClap();
    PlayIndex(engine::Random::Range(SHAKEN_FIRST, SHAKEN_FIRST + 2));
}

engine::Routine CastanetBody::DoPlaySeq(float duration)
{
    float elapsed = 0.0f;
    while (elapsed < duration)
    {
        // Asked every frame, so a clap starts only when the player is idle. Without a player there
        // is no sound either, as the clack is played inside PlayOneSeq.
        if (const SequencialObjectController* soc = Soc(); soc && !soc->isPlaying)
            PlayOneSeq();
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

engine::Routine CastanetBody::DoShake(float duration, float magnitude)
{
    engine::Transform& transform = GetTransform();
    // Only the first of several overlapping shakes reads the position. A later one would take an
    // already jittered spot for the rest position and leave the castanet displaced.
    if (_runningShakes++ == 0)
        _restPosition = transform.LocalPosition();
    float elapsed = 0.0f;
    while (elapsed < duration)
    {
        // Computed from the rest position and not added to the current one, so offsets do not pile
        // up over the frames.
        transform.SetLocalPosition(_restPosition + glm::vec3(engine::Random::Range(-1.0f, 1.0f) * magnitude,
                                                             engine::Random::Range(-1.0f, 1.0f) * magnitude, 0.0f));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    --_runningShakes;
    // A shake that ends puts the castanet back even while another still runs; that one displaces
    // it again on its next frame.
    transform.SetLocalPosition(_restPosition);
}

void CastanetBody::PlaySeq(float duration)
{
    StartRoutine(DoPlaySeq(duration));
}

void CastanetBody::Shake(float duration, float magnitude)
{
    StartRoutine(DoShake(duration, magnitude));
}

void CastanetBody::OnTouchBegan(engine::PointerEventData&)
{
    Tapping();
}

void CastanetBody::OnTouchEnd(engine::PointerEventData&)
{
    Reset();
}
