/*
 * Runs a card face's sequences: it finds the player on its own object at first use, starts
 * sequences by name, logs a bad set-up at creation and offers a routine that reports when a
 * playing sequence has ended. TrumpMain uses that routine to hold back the end of the game.
 */
#include "cards/Trump/TrumpFront.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

ENGINE_DEFINE_TYPE(TrumpFront)

void TrumpFront::Describe(engine::TypeBuilder<TrumpFront>& type)
{
    type.Field("id", &TrumpFront::id);
}

SequencialObjectController* TrumpFront::soc()
{
    if (!_soc)
        _soc = GetComponent<SequencialObjectController>();
    return _soc.Get();
}

void TrumpFront::Play(const char* sequence)
{
    if (SequencialObjectController* player = soc())
        player->PlaySequence(sequence);
}

// A face that cannot show a try's reaction, or whose reaction never ends, would hold every later turn, so it is
// reported before the first game.
void TrumpFront::Awake()
{
    SequencialObjectController* player = soc();
    std::string problem;
    if (!player)
        problem = "has no sequence player";
    else
        for (const char* name : {SEQ_DEFAULT, SEQ_HAPPY, SEQ_SAD, SEQ_COMPLETE})
        {
            // Problems gather in one line: a face with an endless "happy" and no "sad" logs both,
            // joined by a comma. Endless means loopable with a duration of zero or less.
            const SequencialObject* record = player->GetSequencialObject(name);
            if (!record)
                problem += std::string(problem.empty() ? "" : ", ") + "lacks \"" + name + "\"";
            else if (std::string(name) != SEQ_DEFAULT && std::string(name) != SEQ_COMPLETE && record->loopable &&
                     record->duration <= 0.0f)
                problem += std::string(problem.empty() ? "" : ", ") + "\"" + name + "\" never ends";
        }
    if (!problem.empty())
        engine::Log::Error("TrumpFront " + GetGameObject().Name() + ": " + problem);
}

// Both parameters are taken by value so that the coroutine keeps its own copies; references to the
// caller's temporaries would dangle after the first wait.
engine::Routine TrumpFront::CheckSeqPlaying(engine::Ref<SequencialObjectController> player, std::function<void()> then)
{
    while (player && player->isPlaying)
    {
        // The player may be gone after the wait, so it is tested again; in that case the routine
        // ends without the call.
        co_await engine::WaitPhysicsStep{};
        if (player && !player->isPlaying)
        {
            if (then)
                then();
            co_return;
        }
    }
}
