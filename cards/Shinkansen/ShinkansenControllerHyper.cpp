/*
 * Passes two tuning values on to a rigid body and a row sorter, at the start and again when they
 * change. curSpeed and curInterval hold what was last applied, so Update acts only in a frame
 * where a value differs.
 */
#include "cards/Shinkansen/ShinkansenControllerHyper.h"

#include "cards/Shinkansen/ObjectByEqualIntervalSorter.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"

ENGINE_DEFINE_TYPE(ShinkansenControllerHyper)

void ShinkansenControllerHyper::Describe(engine::TypeBuilder<ShinkansenControllerHyper>& type)
{
    type.Field("speed", &ShinkansenControllerHyper::speed)
        .Field("interval", &ShinkansenControllerHyper::interval)
        .Field("sorter", &ShinkansenControllerHyper::sorter)
        .Field("rigidbody", &ShinkansenControllerHyper::rigidbody);
}

void ShinkansenControllerHyper::Start()
{
    curSpeed = speed;
    curInterval = interval;
    if (engine::Rigidbody2D* body = rigidbody.Get())
        body->SetDrag(speed);
    // Only the step is handed over: the row is laid out again by the sorter's own start, if that comes later.
    if (ObjectByEqualIntervalSorter* row = sorter.Get())
        row->interval = interval;
}

void ShinkansenControllerHyper::Update()
{
    if (speed != curSpeed)
    {
        if (engine::Rigidbody2D* body = rigidbody.Get())
            body->SetDrag(speed);
        curSpeed = speed;
    }
    if (interval != curInterval)
    {
        if (ObjectByEqualIntervalSorter* row = sorter.Get())
        {
            row->interval = interval;
            // Setting the step alone moves nothing, so after a change the row is laid out again at
            // once.
            row->Sorter();
        }
        // Noted even without a sorter, so one assigned later gets the step only at the next
        // change.
        curInterval = interval;
    }
}
