/*
 * Holds the card's unflushed droppings and sends them to the drain in a single pass, after which
 * each one moves itself.
 */
#include "cards/Toilet/ToiletMain.h"

#include "cards/Toilet/ToiletUnko.h"
#include "cards/Toilet/ToiletUnkoList.h"
#include "cards/Toilet/ToiletUnkoMotion.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ToiletMain)

void ToiletMain::Describe(engine::TypeBuilder<ToiletMain>& type)
{
    type.Field("flushTgt", &ToiletMain::flushTgt)
        .Field("maxUnkoNum", &ToiletMain::maxUnkoNum)
        .Operation("FlushAll", &ToiletMain::FlushAll);
}

void ToiletMain::FlushAll()
{
    // Flush leaves this list alone, so the walk below is not disturbed.
    const glm::vec2 drain = FlushPosition();
    // Newest first, as the droppings leave the list.
    for (auto it = unkoList.rbegin(); it != unkoList.rend(); ++it)
        if (ToiletUnko* unko = it->Get())
            unko->Flush(drain);
    // Flushed droppings must leave the list, or AddUnko would count them against maxUnkoNum and
    // could destroy them on their way to the drain.
    unkoList.clear();
}

void ToiletMain::AddUnko(ToiletUnko* unko)
{
    ToiletUnkoList<ToiletUnko>::Add(unkoList, unko, maxUnkoNum);
}

void ToiletMain::RemoveUnko(ToiletUnko* unko)
{
    ToiletUnkoList<ToiletUnko>::Remove(unkoList, unko);
}

glm::vec2 ToiletMain::FlushPosition()
{
    return ToiletUnkoMotion::DrainPosition(flushTgt.Get(), *this, _noDrainLogged);
}
