/*
 * Derives the mascot's pose from the ukulele's strum count and broken flag. Update polls it each
 * frame and touches the selector only when the pose changes. A tap on a broken ukulele just calls
 * Fix; the next Update sees the cleared flag and leaves the fallen pose.
 */
#include "cards/Ukulele/UkuleleMofli.h"

#include "cards/Ukulele/Ukulele.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(UkuleleMofli)

void UkuleleMofli::Describe(engine::TypeBuilder<UkuleleMofli>&) {}

Ukulele* UkuleleMofli::Strings()
{
    if (!_ukulele)
        _ukulele = engine::FindObjectOfType<Ukulele>();
    return _ukulele.Get();
}

UkuleleMofliState UkuleleMofli::mofliState()
{
    const Ukulele* ukulele = Strings();
    if (!ukulele)
        return UkuleleMofliState::DanceRight1;
    if (ukulele->isBroken())
        return UkuleleMofliState::FallDown;
    // Even and odd strums alternate the two poses of a side: 5 gives DanceRight2, 8 gives
    // DanceLeft1.
    const int n = ukulele->playNum();
    const bool even = n % 2 == 0;
    if (n < 8)
        return even ? UkuleleMofliState::DanceRight1 : UkuleleMofliState::DanceRight2;
    return even ? UkuleleMofliState::DanceLeft1 : UkuleleMofliState::DanceLeft2;
}

void UkuleleMofli::OnTouchBegan(engine::PointerEventData&)
{
    if (Ukulele* ukulele = Strings(); ukulele && ukulele->isBroken())
        ukulele->Fix();
}

void UkuleleMofli::Update()
{
    const UkuleleMofliState state = mofliState();
    // prevMofliState starts as DanceRight1, so nothing is selected until the pose first differs
    // from that.
    if (state == prevMofliState)
        return;
    prevMofliState = state;
    if (!_aos)
        _aos = GetComponent<ActiveObjectSelector>();
    if (_aos)
        _aos->SelectObjectByIndex(static_cast<int>(state));
    if (state == UkuleleMofliState::FallDown)
        GetTransform().SetLocalScale(glm::vec3(FALLEN_SCALE));
}
