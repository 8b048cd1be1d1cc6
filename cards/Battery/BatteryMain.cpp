/*
 * Runs the card's rounds: bring a toy and fill the tray, wait for the batteries, wait for the lid,
 * let the toy work, clear away and begin again. Update watches for what ends each state, and
 * ChangeState does the entry work through EnterInstance, EnterCover and EnterEnd. The toy keeps
 * its own state beside this one; the two meet in the holes' Fitting flags, which both read, and in
 * END, which EnterEnd passes on to the toy.
 */
#include "cards/Battery/BatteryMain.h"

#include "cards/Battery/BatteryHole.h"
#include "cards/Battery/BatteryInstancer.h"
#include "cards/Battery/BatteryItem.h"
#include "cards/Battery/BatteryItemInstancer.h"
#include "cards/Battery/BatteryPiece.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SortingGroup.h"
#include "engine/runtime/Random.h"
#include "touch/easer/EaserEase.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(BatteryMain)

void BatteryMain::Describe(engine::TypeBuilder<BatteryMain>& type)
{
    type.Field("Piece", &BatteryMain::Piece)
        .Field("resetPanel", &BatteryMain::resetPanel)
        .Field("clearSE", &BatteryMain::clearSE)
        .Field("inCorrectSE", &BatteryMain::inCorrectSE)
        .Field("batteryInstancers", &BatteryMain::batteryInstancers)
        .Field("batteryInstances", &BatteryMain::batteryInstances)
        .Field("batteryItemInstancer", &BatteryMain::batteryItemInstancer)
        .Field("batteryMoveEndPoint", &BatteryMain::batteryMoveEndPoint)
        .Field("curState", &BatteryMain::curState)
        .Field("updateDur", &BatteryMain::updateDur)
        .Operation("ChangeState", &BatteryMain::ChangeState)
        .Operation("NormalizePieceOrder", &BatteryMain::NormalizePieceOrder)
        .Operation("PlayInCorrectSE", &BatteryMain::PlayInCorrectSE)
        .Operation("Clear", &BatteryMain::Clear);
}

// The one place that pairs a toy with its battery size; a number outside the four kinds falls
// through to BOT.
BatteryType BatteryMain::BatteryFor(int itemType)
{
    switch (static_cast<BatteryItemType>(itemType))
    {
    case BatteryItemType::RC:
        return BatteryType::BIG;
    case BatteryItemType::LIGHT:
        return BatteryType::MID;
    case BatteryItemType::THERMOMETER:
        return BatteryType::BOT;
    case BatteryItemType::TIMER:
        return BatteryType::SMA;
    }
    return BatteryType::BOT;
}

// With no toy the answer is COVER, a type the tray's slots do not name.
BatteryType BatteryMain::NeededBattery() const
{
    const BatteryItem* item = curBatteryItem.Get();
    return item ? BatteryFor(static_cast<int>(item->batteryItemType)) : BatteryType::COVER;
}

void BatteryMain::Start()
{
    batteryPieces.assign(BATTERY_SIZES, nullptr);
}

// The lid hole is left out, unlike in BatteryItem::AllFitted, so the card goes on to COVER while
// the toy is still in PLAY. Without a toy the answer is false and the card stays in PLAY.
bool BatteryMain::AllHolesFitted() const
{
    const BatteryItem* item = curBatteryItem.Get();
    if (!item)
        return false;
    return std::all_of(item->batteryHoles.begin(), item->batteryHoles.end(),
                       [](const engine::Ref<BatteryHole>& hole) { return !hole || hole->Fitting; });
}

void BatteryMain::Update()
{
    switch (curState)
    {
    case BatteryState::START:
        ChangeState(BatteryState::INSTANCE);
        break;
    case BatteryState::INSTANCE:
        // EnterInstance normally goes on to PLAY by itself; this catches a card whose curState was
        // set to INSTANCE directly.
        ChangeState(BatteryState::PLAY);
        break;
    case BatteryState::PLAY:
        if (AllHolesFitted())
            ChangeState(BatteryState::COVER);
        break;
    case BatteryState::COVER:
        if (const BatteryItem* item = curBatteryItem.Get();
            item && item->batteryHoleCover && item->batteryHoleCover->Fitting)
            ChangeState(BatteryState::CLEAR);
        break;
    case BatteryState::CLEAR:
    {
        // Entering CLEAR does not reset the count: it relies on END having left it at 0 and on no
        // state in between counting.
        ++updateDur;
        BatteryItem* item = curBatteryItem.Get();
        if (!item)
            break;
        // The clock has no branch here, because BatteryItem::UpdateClock asks for END once its
        // hands have shown the time.
        if (item->batteryItemType == BatteryItemType::RC && updateDur >= RC_CLEAR_FRAMES)
        {
            item->PlayRCSE();
            ChangeState(BatteryState::END);
        }
        else if ((item->batteryItemType == BatteryItemType::LIGHT ||
                  item->batteryItemType == BatteryItemType::THERMOMETER) &&
                 updateDur >= CLEAR_FRAMES)
            ChangeState(BatteryState::END);
        break;
    }
    case BatteryState::END:
        if (++updateDur >= END_FRAMES)
        {
            updateDur = 0;
            ChangeState(BatteryState::START);
        }
        break;
    }
}

void BatteryMain::ChangeState(BatteryState state)
{
    if (state == curState)
        return;
    // Stored before the entry work, because EnterInstance calls back in here to go on to PLAY;
    // stored afterwards, it would overwrite that with INSTANCE.
    curState = state;
    switch (state)
    {
    case BatteryState::INSTANCE:
        EnterInstance();
        break;
    case BatteryState::COVER:
        EnterCover();
        break;
    case BatteryState::END:
        EnterEnd();
        break;
    case BatteryState::START:
    case BatteryState::PLAY:
    case BatteryState::CLEAR:
        break;
    }
}

void BatteryMain::EnterInstance()
{
    BatteryItemInstancer* spawner = batteryItemInstancer.Get();
    curBatteryItem = spawner ? spawner->InstanceItem() : nullptr;
    // An even draw turns the toy upside down. The directions the holes want must flip together
    // with the base, or the batteries that look right would be refused.
    if (BatteryItem* item = curBatteryItem.Get(); item && engine::Random::Range(0, REVERSE_DRAW) % 2 == 0)
    {
        for (const auto& hole : item->batteryHoles)
            if (hole)
                hole->RotationHole();
        if (engine::GameObject* base = item->batteryHoleBase.Get())
            base->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 180.0f));
    }
    if (engine::GameObject* tray = batteryInstancers.Get())
        tray->SetActive(true);
    // The slots come after the toy: each one asks NeededBattery and aims the toy's holes at its
    // new battery, which needs curBatteryItem to be set.
    for (const auto& slot : batteryInstances)
        if (slot)
            slot->Instantiate();
    ChangeState(BatteryState::PLAY);
}

void BatteryMain::EnterCover()
{
    BatteryItem* item = curBatteryItem.Get();
    // The fitted batteries go over to the toy first, so putting the tray away does not switch them off.
    if (item)
        for (const auto& hole : item->batteryHoles)
        {
            // Only a hole that has taken its battery counts; Targetpiece alone may name one still
            // lying in the tray.
            engine::GameObject* fitted = hole && hole->Fitting ? hole->Targetpiece.Get() : nullptr;
            if (!fitted)
                continue;
            fitted->GetTransform().SetParent(&item->GetTransform(), true);
            if (BatteryPiece* piece = fitted->GetComponent<BatteryPiece>(); piece && !piece->IsLid())
                piece->ChangeFace(BatteryPiece::Face::SMILE);
        }
    if (engine::GameObject* tray = batteryInstancers.Get())
        tray->SetActive(false);
    if (item)
    {
        // Undoes the hiding done in BatteryItem::Start. The lid and its hole appear together, and
        // the hole's Fitting is what Update waits for next.
        if (BatteryPiece* lid = item->batteryCover.Get())
            lid->GetGameObject().SetActive(true);
        if (BatteryHole* lidHole = item->batteryHoleCover.Get())
            lidHole->GetGameObject().SetActive(true);
    }
    if (AudioManager* audio = AudioManager::Instance(); audio && clearSE)
        audio->PlaySE(clearSE);
}

void BatteryMain::EnterEnd()
{
    // CLEAR has been counting with the same field, so END must begin at 0 to last its full time.
    updateDur = 0;
    if (BatteryItem* item = curBatteryItem.Get())
    {
        // The toy is not destroyed here: in END it counts its own frames and removes itself,
        // sliding to the end point meanwhile.
        item->ChangeState(BatteryItemState::END);
        if (const engine::Transform* end = batteryMoveEndPoint.Get())
            item->MoveObject(end->Position(), EaserEase::InSine, END_MOVE_SECONDS);
    }
    for (auto& piece : batteryPieces)
    {
        if (piece)
            engine::Destroy(piece->GetGameObject());
        // The entry is emptied but kept, so the list holds its length and the next round's
        // batteries are filed by size again.
        piece = nullptr;
    }
}

// Filled holes keep the battery they took. In a toy with two open holes both wait for the same
// battery; once one has it, the next battery made is aimed at the other alone.
void BatteryMain::SetBatteryHoleTarget(engine::GameObject* obj)
{
    if (const BatteryItem* item = curBatteryItem.Get())
        for (const auto& hole : item->batteryHoles)
            if (hole && !hole->Fitting)
                hole->Targetpiece = obj;
}

// Renumbers the pieces from 1 without changing which lies over which: orders 7, 2 and 9 become 2,
// 1 and 3. Empty entries and pieces without a sorting group count as 0, and the stable sort keeps
// equals in their present sequence. Piece itself is left in the new order.
void BatteryMain::NormalizePieceOrder()
{
    auto order = [](const engine::Ref<engine::GameObject>& object)
    {
        const engine::SortingGroup* group = object ? object->GetComponent<engine::SortingGroup>() : nullptr;
        return group ? group->sortingOrder : 0;
    };
    std::stable_sort(Piece.begin(), Piece.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
    for (std::size_t i = 0; i < Piece.size(); ++i)
    {
        engine::GameObject* object = Piece[i].Get();
        if (!object)
            continue;
        if (auto* group = object->GetComponent<engine::SortingGroup>())
            group->sortingOrder = static_cast<int>(i) + 1;
        glm::vec3 position = object->GetTransform().Position();
        // Depth follows the same order, one unit lower for each place, so the first piece is at
        // TOP_Z and the third at TOP_Z - 2.
        position.z = TOP_Z - static_cast<float>(i);
        object->GetTransform().SetPosition(position);
    }
}

void BatteryMain::PlayInCorrectSE()
{
    if (AudioManager* audio = AudioManager::Instance(); audio && inCorrectSE)
        audio->PlaySE(inCorrectSE);
}

void BatteryMain::Clear()
{
    if (engine::GameObject* panel = resetPanel.Get())
        panel->SetActive(true);
    // Goes through Piece rather than batteryPieces, so the component is looked up on each object
    // and entries without one are skipped.
    for (const auto& object : Piece)
        if (BatteryPiece* piece = object ? object->GetComponent<BatteryPiece>() : nullptr)
            piece->Clear();
}

// Takes a piece off the list that EnterEnd destroys. It is matched by address, and its entry is
// emptied rather than erased so the other sizes keep their index.
void BatteryMain::ForgetPiece(const BatteryPiece& piece)
{
    for (auto& entry : batteryPieces)
        if (entry.Get() == &piece)
            entry = nullptr;
}
