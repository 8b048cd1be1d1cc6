/*
 * Keeps a figure held by its joint until a touch shows its found pose, frees it and reports to
 * HamburgerMain; ResetPos reverses this for the next round.
 */
#include "cards/Hamburger/HamburgerMofli.h"

#include "cards/Hamburger/HamburgerMain.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(HamburgerMofli)

void HamburgerMofli::Describe(engine::TypeBuilder<HamburgerMofli>&) {}

void HamburgerMofli::Awake()
{
    VyxBehaviour::Awake();
    main = engine::FindObjectOfType<HamburgerMain>();
    aos = GetComponent<ActiveObjectSelector>();
    defPos = GetTransform().Position();
    body = GetComponent<engine::Rigidbody2D>();
    joint = GetComponent<engine::Joint2D>();
}

void HamburgerMofli::ResetPos()
{
    GetTransform().SetPosition(defPos);
    if (engine::Rigidbody2D* rigid = body.Get())
    {
        rigid->SetPosition(glm::vec2(defPos));
        rigid->SetVelocity(glm::vec2(0.0f));
    }
    if (aos)
        aos->SelectObjectByIndex(POSE_HIDDEN);
    // Switched on last, once the body is back at its start, so the joint does not tug from where
    // the figure had ended up.
    if (joint)
        joint->SetEnabled(true);
}

void HamburgerMofli::OnTouchBegan(engine::PointerEventData&)
{
    // Tries again in case Awake ran before a HamburgerMain could be found.
    if (!main)
        main = engine::FindObjectOfType<HamburgerMain>();
    if (main)
        main->Finish();
    if (aos)
        aos->SelectObjectByIndex(POSE_FOUND);
    if (joint)
        joint->SetEnabled(false);
}
