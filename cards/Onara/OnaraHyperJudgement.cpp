#include "cards/Onara/OnaraHyperJudgement.h"

#include "cards/Onara/OnaraImoHyper.h"
#include "cards/Onara/OnaraMofliHyper.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_DEFINE_TYPE(OnaraHyperJudgement)

engine::Ref<OnaraHyperJudgement> OnaraHyperJudgement::Instance;

void OnaraHyperJudgement::Describe(engine::TypeBuilder<OnaraHyperJudgement>& type)
{
    type.Field("mofli", &OnaraHyperJudgement::mofli).Field("isGameOver", &OnaraHyperJudgement::isGameOver);
}

void OnaraHyperJudgement::Start()
{
    Instance = this;
    mofli = engine::FindObjectOfType<OnaraMofliHyper>();
}

void OnaraHyperJudgement::OnTriggerEnter2D(engine::Collider2D& other)
{
    OnaraMofliHyper* mascot = mofli.Get();
    engine::GameObject& potato = other.GetGameObject();
    if (isGameOver || !potato.GetComponent<OnaraImoHyper>() || !mascot || mascot->isCompleted)
        return;
    // A potato that touches the mascot in the same step is a catch, whichever contact is reported first.
    if (potato.IsDestroying())
        return;
    if (const engine::Collider2D* body = mascot->GetComponent<engine::Collider2D>(); body && other.IsTouching(*body))
        return;
    isGameOver = true;
    // Going inactive ends whatever timed routine runs on the mascot.
    mascot->GetGameObject().SetActive(false);
    mascot->GetGameObject().SetActive(true);
    mascot->GameOver();
}
