#include "cards/Cook/CookVegeSet.h"

#include "cards/Cook/CookVegePiece.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/easer/EaserMove.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_DEFINE_TYPE(CookVegeSet)

void CookVegeSet::Describe(engine::TypeBuilder<CookVegeSet>& type)
{
    type.Field("pieceList", &CookVegeSet::pieceList).Field("cutSE", &CookVegeSet::cutSE);
}

void CookVegeSet::Awake()
{
    em = GetComponent<EaserMove>();
}

void CookVegeSet::MoveIn()
{
    engine::Log::Info("MoveIn:" + GetGameObject().Name());
    if (em)
        em->EaseMove(glm::vec3(0.0f));
}

void CookVegeSet::MoveOut(float moveLength)
{
    if (em)
        em->EaseMove(glm::vec3(-moveLength, 0.0f, 0.0f));
    engine::Destroy(GetGameObject(), GONE_AFTER);
}

CookVegePiece* CookVegeSet::PieceBefore(const CookVegePiece& piece) const
{
    for (std::size_t i = 1; i < pieceList.size(); ++i)
        if (pieceList[i].Get() == &piece)
            return pieceList[i - 1].Get();
    return nullptr;
}

void CookVegeSet::CutFromLeft(CookVegePiece& piece)
{
    if (CookVegePiece* before = PieceBefore(piece))
        before->CutRight();
}

bool CookVegeSet::CheckCuttable(const CookVegePiece& piece) const
{
    const CookVegePiece* before = PieceBefore(piece);
    return before && before->cutable;
}

void CookVegeSet::CountCut()
{
    ++cutCount;
    if (cutCount >= CUTS_TO_FINISH)
        finished = true;
    AudioManager* audio = AudioManager::Instance();
    if (audio && cutSE)
        audio->PlaySE(cutSE);
}

bool CookVegeSet::isMoving() const
{
    return em && em->isMoving;
}
