/*
 * Takes a tuft from the clippers' touch to its removal and later regrowth. The trigger leads to
 * Cut(), which hides the tuft before telling SheepMain, and SheepMain calls Setup() on it when the
 * cycle restarts.
 */
#include "cards/Sheep/SheepWool.h"

#include "cards/Sheep/SheepMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "touch/easer/EaserScale.h"

ENGINE_DEFINE_TYPE(SheepWool)

void SheepWool::Describe(engine::TypeBuilder<SheepWool>& type)
{
    type.Field("isExist", &SheepWool::isExist).Operation("Cut", &SheepWool::Cut).Operation("Setup", &SheepWool::Setup);
}

void SheepWool::Start()
{
    _main = engine::FindObjectOfType<SheepMain>();
}

void SheepWool::OnTriggerEnter2D(engine::Collider2D& other)
{
    const SheepMain* main = _main.Get();
    if (main && main->isCuttingState() && other.GetGameObject().Name() == CUTTER_NAME)
        Cut();
}

void SheepWool::Cut()
{
    // Makes a repeated cut harmless, so a tuft is reported to SheepMain once per growth.
    if (!isExist)
        return;
    isExist = false;
    GetGameObject().SetActive(false);
    if (SheepMain* main = _main.Get())
        main->Cut(*this);
}

void SheepWool::Setup()
{
    isExist = true;
    GetGameObject().SetActive(true);
    // The tween starts from nothing, so the scale is zeroed before EaseScale() is called.
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    if (EaserScale* grow = GetComponent<EaserScale>())
        grow->EaseScale();
}
