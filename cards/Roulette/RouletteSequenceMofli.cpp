/*
 * Switches a reaction between two objects, the caller and the acted scene, showing one while
 * hiding the other. Derived reactions call EnterCall and EnterPlay from their own entry hooks and
 * choose the sequence for the second.
 */
#include "cards/Roulette/RouletteSequenceMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteSequenceMofli)

void RouletteSequenceMofli::Describe(engine::TypeBuilder<RouletteSequenceMofli>& type)
{
    type.Field("_callSoc", &RouletteSequenceMofli::_callSoc)
        .Field("_playSoc", &RouletteSequenceMofli::_playSoc)
        .Field("_call", &RouletteSequenceMofli::_call)
        .Field("_play", &RouletteSequenceMofli::_play);
}

void RouletteSequenceMofli::EnterCall()
{
    SetActive(_callSoc.Get(), true);
    // The object is activated before its sequence starts; an unset reference skips only the
    // playing.
    if (SequencialObjectController* soc = _callSoc.Get())
        soc->PlaySequence(_call);
    SetActive(_playSoc.Get(), false);
}

void RouletteSequenceMofli::EnterPlay(const std::string& sequence)
{
    SetActive(_callSoc.Get(), false);
    SetActive(_playSoc.Get(), true);
    if (SequencialObjectController* soc = _playSoc.Get())
        soc->PlaySequence(sequence);
}
