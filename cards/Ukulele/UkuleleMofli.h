#pragma once

#include "cards/Ukulele/UkuleleMofliState.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

class Ukulele;

// The mascot dancing to the tune: to the right in its first half, to the left in the second, fallen over while
// the ukulele is broken; a tap on it then mends the ukulele.
class UkuleleMofli : public VyxBehaviour
{
    ENGINE_TYPE(UkuleleMofli, VyxBehaviour)
public:
    static constexpr float FALLEN_SCALE = 1.1f;

    UkuleleMofliState prevMofliState = UkuleleMofliState::DanceRight1;

    UkuleleMofliState mofliState();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    Ukulele* Strings();

    engine::Ref<Ukulele> _ukulele;
    engine::Ref<ActiveObjectSelector> _aos;
};
