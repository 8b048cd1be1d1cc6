/*
 * Shows one egg open or closed and turns a tap into the child's answer. The tap handler opens the
 * egg and writes its list index to the controller, which judges the guess in its own update. The
 * controller also opens, closes, moves and layers the eggs directly for its scenes, so opening an
 * egg carries no judgement by itself.
 */
#include "cards/ShuffleCup/VyxShuffleCupBehaviour.h"

#include "cards/ShuffleCup/ShuffleCupMain.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"
#include "touch/easer/EaserMoveParabola.h"
#include "touch/easer/EaserRotate.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(VyxShuffleCupBehaviour)

void VyxShuffleCupBehaviour::Describe(engine::TypeBuilder<VyxShuffleCupBehaviour>& type)
{
    type.Field("isCorrect", &VyxShuffleCupBehaviour::isCorrect)
        .Field("shellSel", &VyxShuffleCupBehaviour::shellSel)
        .Field("failCharacterSel", &VyxShuffleCupBehaviour::failCharacterSel)
        .Field("lill", &VyxShuffleCupBehaviour::lill)
        .Field("shellSp", &VyxShuffleCupBehaviour::shellSp)
        .Field("isOpen", &VyxShuffleCupBehaviour::isOpen)
        .Operation("EggOpen", &VyxShuffleCupBehaviour::EggOpen)
        .Operation("EggClose", &VyxShuffleCupBehaviour::EggClose)
        .Operation("PublicOpen", &VyxShuffleCupBehaviour::PublicOpen)
        .Operation("PublicClose", &VyxShuffleCupBehaviour::PublicClose)
        .Operation("SetSortingOrder", &VyxShuffleCupBehaviour::SetSortingOrder);
}

void VyxShuffleCupBehaviour::Start()
{
    main.Reset(engine::FindObjectOfType<ShuffleCupMain>());
    Mover();
    Rotator();
}

EaserMoveParabola* VyxShuffleCupBehaviour::Mover()
{
    if (!eMove)
        eMove.Reset(GetComponent<EaserMoveParabola>());
    return eMove.Get();
}

EaserRotate* VyxShuffleCupBehaviour::Rotator()
{
    if (!eRotate)
        eRotate.Reset(GetComponent<EaserRotate>());
    return eRotate.Get();
}

void VyxShuffleCupBehaviour::OnTouchBegan(engine::PointerEventData&)
{
    ShuffleCupMain* controller = main.Get();
    // answerFlag lets just the first tap count: the state stays Play until the controller has read
    // openNum, so a second egg could otherwise be opened in between.
    if (!controller || controller->State != ShuffleCupMain::PlayState::Play || controller->answerFlag)
        return;
    controller->answerFlag = true;
    EggOpen(false);
    const auto& eggs = controller->cupList;
    // The index is found by identity. Swaps move eggs but leave the list alone, so the correct egg
    // still reports 0 from any place on the table.
    const auto it = std::find_if(eggs.begin(), eggs.end(), [this](const auto& egg) { return egg.Get() == this; });
    if (it != eggs.end())
        controller->openNum = static_cast<int>(it - eggs.begin());
}

void VyxShuffleCupBehaviour::EggOpen(bool)
{
    // Opening twice must change nothing: after a wrong pick the controller opens all eggs, and the
    // one already open would otherwise draw a new random character.
    if (isOpen)
        return;
    isOpen = true;
    if (ActiveObjectSelector* shell = shellSel.Get())
        shell->SelectObjectByIndex(1);
    if (isCorrect)
    {
        if (engine::GameObject* chick = lill.Get())
            chick->SetActive(true);
    }
    else if (ActiveObjectSelector* characters = failCharacterSel.Get())
        characters->SelectObjectByIndex(engine::Random::Range(0, FAIL_CHARACTERS));
}

void VyxShuffleCupBehaviour::EggClose()
{
    // Chick and fail characters are both hidden below, whatever isCorrect says.
    isOpen = false;
    if (ActiveObjectSelector* shell = shellSel.Get())
        shell->SelectObjectByIndex(0);
    if (engine::GameObject* chick = lill.Get())
        chick->SetActive(false);
    if (ActiveObjectSelector* characters = failCharacterSel.Get())
        characters->InactiveAll();
}

void VyxShuffleCupBehaviour::PublicOpen()
{
    // Set outside EggOpen, so the scale applies even if the egg is already open and EggOpen
    // returns at once.
    GetTransform().SetLocalScale(glm::vec3(OPEN_SCALE));
    EggOpen(false);
}

void VyxShuffleCupBehaviour::PublicClose()
{
    EggClose();
}

void VyxShuffleCupBehaviour::SetSortingOrder(int i)
{
    if (engine::SpriteRenderer* shell = shellSp.Get())
        shell->sortingOrder = i;
}
