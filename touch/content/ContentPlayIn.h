#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/TypeFwd.h"

// Asks the lifecycle manager to fly the scene in, at creation or just before the first frame.
class ContentPlayIn : public engine::Behaviour
{
    ENGINE_TYPE(ContentPlayIn, engine::Behaviour)
public:
    enum class Timing
    {
        Created = 0,
        Started = 1,
    };

    Timing timing = Timing::Created;

protected:
    void Awake() override;
    void Start() override;

private:
    static void RequestIn();
};

ENGINE_ENUM_NAMES(ContentPlayIn::Timing, {ContentPlayIn::Timing::Created, "Created"},
                  {ContentPlayIn::Timing::Started, "Started"})
