/*
 * Moves to the next instrument on a tap and shows the Mofli's pose and playing frames for it. The
 * tap only asks HarpMain for the change; the new pose arrives through OnChangeState, as for the
 * other listeners. Plucked strings call TapStringAnimation, which steps the current instrument's
 * frames.
 */
#include "cards/Harp/HarpMofli.h"

#include "cards/Harp/HarpMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(HarpMofli)

void HarpMofli::Describe(engine::TypeBuilder<HarpMofli>& type)
{
    type.Field("aosSets", &HarpMofli::aosSets).Operation("TapStringAnimation", &HarpMofli::TapStringAnimation);
}

HarpMain* HarpMofli::Main()
{
    // Looked up on first use and kept; an empty reference is looked up again.
    if (!_main)
        _main = engine::FindObjectOfType<HarpMain>();
    return _main.Get();
}

// The playing frames of the instrument being played; none when it has no set.
ActiveObjectSelector* HarpMofli::CurrentFrames()
{
    const HarpMain* main = Main();
    if (!main)
        return nullptr;
    const auto set = std::find_if(aosSets.begin(), aosSets.end(),
                                  [&](const HarpMofliAosSet& s) { return s.state == main->curStatePublic(); });
    return set == aosSets.end() ? nullptr : set->activeObjectSelector.Get();
}

void HarpMofli::TapStringAnimation()
{
    if (ActiveObjectSelector* frames = CurrentFrames())
        frames->SelectNextObject();
}

void HarpMofli::OnTouchBegan(engine::PointerEventData&)
{
    if (HarpMain* main = Main())
        main->ChangeNextState();
}

void HarpMofli::OnChangeState(HarpState nextState)
{
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (ActiveObjectSelector* poses = _activeObjectSelector.Get())
        poses->SelectObjectByIndex(static_cast<int>(nextState));
    // Uses the instrument stored in HarpMain, already the new one here, so its frames restart from
    // their default.
    if (ActiveObjectSelector* frames = CurrentFrames())
        frames->SelectDefaultObject();
}
