#pragma once

#include "touch/content/ContentEntireState.h"

// A scene part that takes part in the card lifecycle run by ContentManager.
class IContentItem
{
public:
    virtual ~IContentItem() = default;

    virtual void BeginState(ContentEntireState state) = 0;
    virtual void EndState(ContentEntireState state) = 0;
    virtual void UpdateState(ContentEntireState state) = 0;
    virtual bool IsEndState(ContentEntireState state) = 0;
};
