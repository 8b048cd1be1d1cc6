#include "cards/Cook/CookVegePiece.h"

#include "cards/Cook/CookVegeSet.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxSoundGeneral.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_DEFINE_TYPE(CookVegePiece)

void CookVegePiece::Describe(engine::TypeBuilder<CookVegePiece>& type)
{
    type.Field("cutable", &CookVegePiece::cutable);
}

// Taken at creation rather than just before the first frame: a press can reach a new copy's slice in the frame
// after its creation, before its first-frame call.
void CookVegePiece::Awake()
{
    VyxBehaviour::Awake();
    cvs = GetComponentInParent<CookVegeSet>();
    tsd = GetComponent<VyxDragable>();
    tssb = GetComponent<VyxScaleBegin>();
    tssg = GetComponent<VyxSoundGeneral>();
    joint = GetComponent<engine::FixedJoint2D>();
    if (!joint)
        cutable = false;
}

void CookVegePiece::Start()
{
    if (!joint)
        cutable = false;
    SetLoose(false);
    CheckDraggalbe(); // a cut that came before this call
}

void CookVegePiece::SetLoose(bool loose)
{
    if (tsd)
        tsd->SetEnabled(loose);
    if (tssb)
        tssb->SetEnabled(loose);
    if (tssg)
        tssg->SetEnabled(loose);
}

void CookVegePiece::CutRight()
{
    engine::Log::Info("cutRight:" + GetGameObject().Name());
    engine::FixedJoint2D* held = joint.Get();
    if (!held || !held->Enabled())
        return;
    cutable = false;
    held->SetEnabled(false);
    CookVegePiece* right = nullptr;
    if (engine::Rigidbody2D* body = held->ConnectedBody())
    {
        body->AddForce(glm::vec2(PUSH_X, engine::Random::Range(-PUSH_Y_SPREAD, PUSH_Y_SPREAD)));
        right = body->GetComponent<CookVegePiece>();
    }
    if (right)
        right->CheckDraggalbe();
    CheckDraggalbe();
    if (cvs)
        cvs->CountCut();
}

void CookVegePiece::CheckDraggalbe()
{
    if (!cutable && !(cvs && cvs->CheckCuttable(*this)))
        SetLoose(true);
}

void CookVegePiece::OnTouchBegan(engine::PointerEventData& eventData)
{
    if (cutable)
        CutRight();
    else if (cvs)
        cvs->CutFromLeft(*this);
    VyxBehaviour::OnTouchBegan(eventData);
}
