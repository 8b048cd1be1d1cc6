/*
 * Watches for one piece to come near the hole's centre and locks it there. Update keeps checking
 * until Fitting is set; after that the hole rests until Initialize arms it again with its pull
 * restored.
 */
#include "cards/Sorter/SorterHole.h"

#include "cards/Sorter/SorterBase.h"
#include "cards/Sorter/SorterPiece.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/PointEffector2D.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(SorterHole)

void SorterHole::Describe(engine::TypeBuilder<SorterHole>& type)
{
    type.Field("Fitting", &SorterHole::Fitting)
        .Field("Targetpiece", &SorterHole::Targetpiece)
        .Field("defmag", &SorterHole::defmag)
        .Operation("Initialize", &SorterHole::Initialize);
}

SorterBase* SorterHole::Base()
{
    if (!_Base)
        _Base.Reset(engine::FindObjectOfType<SorterBase>());
    return _Base.Get();
}

engine::PointEffector2D* SorterHole::pe()
{
    if (!_pe)
        _pe.Reset(GetComponent<engine::PointEffector2D>());
    return _pe.Get();
}

void SorterHole::Initialize()
{
    Fitting = false;
    if (engine::PointEffector2D* effector = pe())
        effector->SetForceMagnitude(defmag);
}

void SorterHole::Update()
{
    if (!Fitting)
        DistanceCheck();
}

void SorterHole::DistanceCheck()
{
    engine::GameObject* piece = Targetpiece.Get();
    if (!piece)
        return;
    const glm::vec3 at = GetTransform().Position();
    // Depth is left out, because pieces differ in z by their place in the stack and might
    // otherwise never count as near.
    if (glm::distance(glm::vec2(at), glm::vec2(piece->GetTransform().Position())) >= FIT_DISTANCE)
        return;
    // Must be set before ClearCheck below, which counts this flag.
    Fitting = true;
    // With its magnitude at 0 the filled hole no longer pulls on other pieces.
    if (engine::PointEffector2D* effector = pe())
        effector->SetForceMagnitude(0.0f);
    if (auto* sorterPiece = piece->GetComponent<SorterPiece>())
        sorterPiece->FitInHole();
    engine::Transform& t = piece->GetTransform();
    // Snaps to the centre in x and y; keeping z preserves the piece's place in the stack.
    t.SetPosition(glm::vec3(at.x, at.y, t.Position().z));
    if (SorterBase* board = Base())
        board->ClearCheck();
}
