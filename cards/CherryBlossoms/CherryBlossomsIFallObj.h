#pragma once

// Something a blossom tap can shake out of the tree; the controller starts and resets whichever is shown.
class CherryBlossomsIFallObj
{
public:
    virtual ~CherryBlossomsIFallObj() = default;

    virtual void Play() = 0;
    virtual void Reset() = 0;
};
