/*
 * Awake fixes the line at two points and Update moves them to the current positions of start and
 * end. If the renderer or either end is missing, the line keeps its last points.
 */
#include "cards/Bell/BellRope.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/LineRenderer.h"

ENGINE_DEFINE_TYPE(BellRope)

void BellRope::Describe(engine::TypeBuilder<BellRope>& type)
{
    type.Field("start", &BellRope::start).Field("end", &BellRope::end);
}

void BellRope::Awake()
{
    _line.Reset(GetComponent<engine::LineRenderer>());
    if (_line)
        _line->SetPositionCount(2);
}

void BellRope::Update()
{
    engine::LineRenderer* line = _line.Get();
    if (!line || !start || !end)
        return;
    line->SetPosition(0, start->Position());
    line->SetPosition(1, end->Position());
}
