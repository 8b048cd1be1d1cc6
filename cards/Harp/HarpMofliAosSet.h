/*
 * HarpMofli searches a list of these by state and takes the first match, so each instrument needs
 * just one entry.
 */
#pragma once

#include "cards/Harp/HarpState.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/sequence/ActiveObjectSelector.h"

// The Mofli's playing frames for one instrument.
struct HarpMofliAosSet
{
    HarpState state = HarpState::HARP;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;

    static void DescribeRecord(engine::RecordBuilder<HarpMofliAosSet>& record);
};
