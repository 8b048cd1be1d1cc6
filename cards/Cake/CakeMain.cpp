#include "cards/Cake/CakeMain.h"

#include "core/base/ListExtension.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(CakeMain)

void CakeMain::Describe(engine::TypeBuilder<CakeMain>& type)
{
    type.Field("isFinish", &CakeMain::isFinish)
        .Field("elapsedTime", &CakeMain::elapsedTime)
        .Field("resetInterval", &CakeMain::resetInterval)
        .Operation("Finish", &CakeMain::Finish);
}

void CakeMain::Start()
{
    pieceList.clear();
    for (CakePiece* piece : engine::FindObjectsOfType<CakePiece>())
        pieceList.emplace_back(piece);
    mofliList.clear();
    for (CakeMofli* mofli : engine::FindObjectsOfType<CakeMofli>())
        mofliList.emplace_back(mofli);
    ResetAll();
}

void CakeMain::ResetAll()
{
    isFinish = false;
    elapsedTime = 0.0f;
    ListExtension::Shuffle(mofliList, 0);
    // That shuffle moves every figure from its place, so the first one found would never be the one shown; the
    // front place is drawn again among all of them.
    if (!mofliList.empty())
        ListExtension::Swap(mofliList, 0, engine::Random::Range(0, static_cast<int>(mofliList.size())));
    for (std::size_t i = 0; i < mofliList.size(); ++i)
    {
        if (CakeMofli* mofli = mofliList[i].Get())
        {
            mofli->GetGameObject().SetActive(i == 0);
            mofli->Reset();
        }
    }
    for (const auto& piece : pieceList)
        if (piece)
            piece->Reset();
}
