#pragma once

// Told that the animation it waited for has left its state.
class IReceiveMessage
{
public:
    virtual ~IReceiveMessage() = default;
    virtual void OnReceive() = 0;
};
