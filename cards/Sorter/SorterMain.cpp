/*
 * Steps through the boards and keeps the pieces stacked. ChangeBase shows the next board and
 * resets it together with the pieces; when a board reports itself full, Clear shows the reset
 * panel and tells the pieces. RaisedOrder and NormalizePieceOrder work on the same sorting orders:
 * one gives a value for a piece to be lifted, the other packs the values again.
 */
#include "cards/Sorter/SorterMain.h"

#include "cards/Sorter/SorterBase.h"
#include "cards/Sorter/SorterPiece.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SortingGroup.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(SorterMain)

void SorterMain::Describe(engine::TypeBuilder<SorterMain>& type)
{
    type.Field("Base", &SorterMain::Base)
        .Field("Piece", &SorterMain::Piece)
        .Field("resetPanel", &SorterMain::resetPanel)
        .Field("resetSE", &SorterMain::resetSE)
        .Operation("ChangeBase", &SorterMain::ChangeBase)
        .Operation("Clear", &SorterMain::Clear);
}

namespace
{

// Null for a missing piece as well as for one without a group, so callers need a single test.
engine::SortingGroup* GroupOf(const engine::Ref<engine::GameObject>& piece)
{
    return piece ? piece->GetComponent<engine::SortingGroup>() : nullptr;
}

} // namespace

ActiveObjectSelector* SorterMain::aos()
{
    if (!_aos)
        _aos.Reset(GetComponent<ActiveObjectSelector>());
    return _aos.Get();
}

void SorterMain::Awake()
{
    const ActiveObjectSelector* boards = aos();
    if (!boards || boards->objArray.empty())
        engine::Log::Error("SorterMain " + GetGameObject().Name() + ": no boards to show");
}

void SorterMain::Start()
{
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(false);
}

void SorterMain::ChangeBase()
{
    ActiveObjectSelector* boards = aos();
    if (!boards || boards->objArray.empty())
        return;
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(resetSE);
    // Wraps round: with three boards, index 2 leads to 0.
    const int next = (boards->CurObjIndex() + 1) % static_cast<int>(boards->objArray.size());
    boards->SelectObjectByIndex(next);
    // The same index is used for Base and the selector's objects, so both lists must keep one
    // order. A shorter Base just leaves the board without a reset.
    if (next < static_cast<int>(Base.size()))
        if (engine::GameObject* board = Base[static_cast<std::size_t>(next)].Get())
            if (auto* sorterBase = board->GetComponent<SorterBase>())
                sorterBase->Initialize();
    for (const auto& piece : Piece)
        if (auto* sorterPiece = piece ? piece->GetComponent<SorterPiece>() : nullptr)
            sorterPiece->Initialize();
}

void SorterMain::Clear()
{
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(true);
    for (const auto& piece : Piece)
        if (auto* sorterPiece = piece ? piece->GetComponent<SorterPiece>() : nullptr)
            sorterPiece->Clear();
}

int SorterMain::RaisedOrder() const
{
    if (static_cast<int>(Piece.size()) <= NUMBERED_PIECES)
        return RAISED_ORDER;
    // Starting from 0 makes the result at least 1. Pieces packed as 1 to 12 would give 13 here.
    int highest = 0;
    for (const auto& piece : Piece)
        if (const engine::SortingGroup* group = GroupOf(piece))
            highest = std::max(highest, group->sortingOrder);
    return highest + 1;
}

void SorterMain::NormalizePieceOrder()
{
    // Ties keep their present order, so pieces with equal values do not change places in the
    // stack; one without a group sorts as 0. Piece itself is reordered, so an index into it does
    // not stay with the same piece.
    std::stable_sort(Piece.begin(), Piece.end(),
                     [](const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b)
                     {
                         const engine::SortingGroup* ga = GroupOf(a);
                         const engine::SortingGroup* gb = GroupOf(b);
                         return (ga ? ga->sortingOrder : 0) < (gb ? gb->sortingOrder : 0);
                     });
    // Order rises as z falls: index 0 gets order 1 at TOP_Z, index 2 gets order 3 at TOP_Z - 2. A
    // missing piece still uses up its step and leaves a gap.
    for (std::size_t i = 0; i < Piece.size(); ++i)
    {
        engine::GameObject* piece = Piece[i].Get();
        if (!piece)
            continue;
        if (engine::SortingGroup* group = GroupOf(Piece[i]))
            group->sortingOrder = static_cast<int>(i) + 1;
        engine::Transform& t = piece->GetTransform();
        const glm::vec3 at = t.Position();
        t.SetPosition(glm::vec3(at.x, at.y, TOP_Z - static_cast<float>(i)));
    }
}
