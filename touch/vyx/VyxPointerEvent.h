#pragma once

#include "engine/input/PointerEventData.h"

// A synthetic pointer event: it passes the ownership test of every touch component.
class VyxPointerEvent : public engine::PointerEventData
{
public:
    VyxPointerEvent();
    explicit VyxPointerEvent(engine::EventSystem* system);

    bool forceEventCall = true;
};
