/*
 * Switches the mascot between two states with each tap. Either way the state is set first, then
 * the pose, then one sequence is started on the listed insects. LoupeBug reads the state to decide
 * whether its own touches count.
 */
#include "cards/Loupe/LoupeMofli.h"

#include "cards/Loupe/LoupeBug.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(LoupeMofli)

void LoupeMofli::Describe(engine::TypeBuilder<LoupeMofli>& type)
{
    type.Field("state", &LoupeMofli::state)
        .Field("bug", &LoupeMofli::bug)
        .Operation("Looking", &LoupeMofli::Looking)
        .Operation("Normal", &LoupeMofli::Normal);
}

void LoupeMofli::Awake()
{
    VyxBehaviour::Awake();
    aos = GetComponent<ActiveObjectSelector>();
}

void LoupeMofli::Start()
{
    // Replaces whatever state the field was given beforehand, without touching the pose or the
    // insects.
    state = LoupeMofliState::NORMAL;
}

void LoupeMofli::PlayAll(const char* sequence)
{
    // Empty references and objects without a LoupeBug are passed over.
    for (const auto& object : bug)
        if (engine::GameObject* insect = object.Get())
            if (LoupeBug* loupeBug = insect->GetComponent<LoupeBug>())
                loupeBug->PlaySequence(sequence);
}

void LoupeMofli::Looking()
{
    state = LoupeMofliState::LOOKING;
    if (aos)
        aos->SelectObjectByIndex(POSE_LOOKING);
    PlayAll(LoupeBug::SEQ_MOVE);
}

void LoupeMofli::Normal()
{
    state = LoupeMofliState::NORMAL;
    if (aos)
        aos->SelectObjectByIndex(POSE_NORMAL);
    PlayAll(LoupeBug::SEQ_NORMAL);
}

void LoupeMofli::OnTouchBegan(engine::PointerEventData&)
{
    if (state == LoupeMofliState::LOOKING)
        Normal();
    else
        Looking();
}
