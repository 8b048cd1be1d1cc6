/*
 * Flushes the card's droppings through a routine that takes one from the end of the list after
 * each short wait. The list stays live between waits, so new droppings, vanishing ones and other
 * flushes can all change it while a flush runs.
 */
#include "cards/Toilet/ToiletMainHyper.h"

#include "cards/Toilet/ToiletUnkoHyper.h"
#include "cards/Toilet/ToiletUnkoList.h"
#include "cards/Toilet/ToiletUnkoMotion.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ToiletMainHyper)

void ToiletMainHyper::Describe(engine::TypeBuilder<ToiletMainHyper>& type)
{
    type.Field("flushTgt", &ToiletMainHyper::flushTgt)
        .Field("maxUnkoNum", &ToiletMainHyper::maxUnkoNum)
        .Operation("FlushAll", &ToiletMainHyper::FlushAll);
}

void ToiletMainHyper::FlushAll()
{
    StartRoutine(REMOVE_ROUTINE, Remove());
}

engine::Routine ToiletMainHyper::Remove()
{
    // The count is taken once, at the start: with 3 droppings the steps are indices 2, 1 and 0.
    for (int i = static_cast<int>(unkoList.size()) - 1; i >= 0; --i)
    {
        co_await engine::WaitSeconds{REMOVE_INTERVAL};
        // Other flushes and vanishing droppings change the list meanwhile: an index past its end is skipped.
        const auto index = static_cast<std::size_t>(i);
        if (index >= unkoList.size())
            continue;
        // An entry whose dropping is already gone is erased without a flush. The drain is looked
        // up for each dropping, so a moving drain is followed.
        if (ToiletUnkoHyper* unko = unkoList[index].Get())
            unko->Flush(FlushPosition());
        unkoList.erase(unkoList.begin() + i);
    }
}

void ToiletMainHyper::AddUnko(ToiletUnkoHyper* unko)
{
    ToiletUnkoList<ToiletUnkoHyper>::Add(unkoList, unko, maxUnkoNum);
}

void ToiletMainHyper::RemoveUnko(ToiletUnkoHyper* unko)
{
    ToiletUnkoList<ToiletUnkoHyper>::Remove(unkoList, unko);
}

glm::vec2 ToiletMainHyper::FlushPosition()
{
    return ToiletUnkoMotion::DrainPosition(flushTgt.Get(), *this, _noDrainLogged);
}
