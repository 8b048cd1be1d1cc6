/*
 * Fills one page's slots from the sticker record and plays the reveal of new stickers. SetOnObjs
 * switches on the stickers already seen and queues the new ones in newStickers; SetNewStickers
 * later marks the queue as seen, saves and starts the reveal routine. Scrolling is stopped before
 * the reveal and must be given back at the end of either path: directly when the page is still
 * incomplete, or by EndCompleteStickerPackEvent after the celebration.
 */
#include "shell/stickers/StickerPack.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "shell/stickers/StickerBookMain.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(StickerPack)

void StickerPack::Describe(engine::TypeBuilder<StickerPack>& type)
{
    type.Field("stickers", &StickerPack::stickers)
        .Field("main", &StickerPack::main)
        .Field("particle", &StickerPack::particle)
        .Field("fanfare", &StickerPack::fanfare)
        .Field("cheers", &StickerPack::cheers)
        .Field("mofliAnimators", &StickerPack::mofliAnimators)
        .Operation("PlayStickersNewCreatedAnim", &StickerPack::PlayStickersNewCreatedAnim)
        .Operation("PlayCompleteStickerPackEvent", &StickerPack::PlayCompleteStickerPackEvent)
        .Operation("StartCompleteStickerPackEvent", &StickerPack::StartCompleteStickerPackEvent)
        .Operation("EndCompleteStickerPackEvent", &StickerPack::EndCompleteStickerPackEvent);
}

// Skips slots whose object is gone, so callers may use the pointers without a check, but should
// not keep them across frames.
std::vector<Sticker*> StickerPack::GetStickers() const
{
    std::vector<Sticker*> out;
    for (const engine::Ref<Sticker>& sticker : stickers)
        if (Sticker* s = sticker.Get())
            out.push_back(s);
    return out;
}

void StickerPack::Setup()
{
    path = StickerBookData::FilePath();
    for (Sticker* sticker : GetStickers())
        sticker->Setup();
}

void StickerPack::SetOnObjs(const StickerBookData* data)
{
    if (!data)
        return;
    const std::vector<Sticker*> slots = GetStickers();
    for (const StickerData& owned : data->hasStickersDataList)
    {
        const auto slot = std::find_if(slots.begin(), slots.end(),
                                       [&](const Sticker* s) { return s->GetStickerType() == owned.stickerType; });
        // The record covers the whole book, so stickers that belong to other pages find no slot
        // here and are passed over.
        if (slot == slots.end())
            continue;
        if (owned.IsNew)
            newStickers.emplace_back(*slot);
        else
            (*slot)->SetOnObj();
    }
    // The file lists stickers in its own order; the reveal goes by type number, so APPLE (3) comes
    // before BIKE (8) whichever was earned first.
    std::stable_sort(newStickers.begin(), newStickers.end(),
                     [](const engine::Ref<Sticker>& a, const engine::Ref<Sticker>& b)
                     { return static_cast<int>(a->GetStickerType()) < static_cast<int>(b->GetStickerType()); });
}

void StickerPack::SetNewStickers(StickerBookData* data)
{
    // Slots destroyed since SetOnObjs are dropped first, because the loop below dereferences each
    // entry. The early return comes before StopScroll, as without a reveal nothing would start
    // scrolling again.
    std::erase_if(newStickers, [](const engine::Ref<Sticker>& s) { return !s; });
    if (newStickers.empty() || !data)
        return;
    if (StickerBookMain* book = main.Get())
        book->StopScroll();
    for (const engine::Ref<Sticker>& sticker : newStickers)
        if (StickerData* owned = data->Find(sticker->GetStickerType()))
            owned->IsNew = false;
    // Seen from now on, even when the child leaves during the reveal.
    std::string error;
    // A failed save is only logged and the reveal goes on. If the file keeps its old content,
    // these stickers count as new again at the next load.
    if (!StickerBookData::SaveJson(path, *data, error))
        engine::Log::Error("Sticker file " + path + ": " + error);
    PlayStickersNewCreatedAnim();
}

void StickerPack::PlayStickersNewCreatedAnim()
{
    StartRoutine(REVEAL_ROUTINE, RevealRoutine());
}

bool StickerPack::IsComplete() const
{
    const std::vector<Sticker*> slots = GetStickers();
    // True for a page without live slots, since all_of accepts an empty range.
    return std::all_of(slots.begin(), slots.end(), [](const Sticker* s) { return s->IsOn(); });
}

engine::Routine StickerPack::RevealRoutine()
{
    for (std::size_t i = 0; i < newStickers.size(); ++i)
    {
        // A copy of the reference, tested again after each wait, because the sticker may be
        // destroyed while the routine is suspended.
        engine::Ref<Sticker> sticker = newStickers[i];
        if (sticker)
        {
            // Drawn above the other slots while it grows.
            sticker->GetTransform().SetSiblingIndex(stickers.empty() ? 0 : stickers.size() - 1);
            sticker->PlayNewCreatedAnim();
            engine::Log::Info(StickerTypeName(sticker->GetStickerType()) + ":playanim");
            co_await engine::NextFrame{};
            co_await engine::NextFrame{};
            while (sticker && sticker->IsPlayingNewCreatedAnim())
                co_await engine::NextFrame{};
        }
        // Stands outside the check for a live sticker, so scrolling is given back even when the
        // last queued slot has vanished. Clearing the queue also ends the loop.
        if (i + 1 == newStickers.size())
        {
            if (!IsComplete())
            {
                if (StickerBookMain* book = main.Get())
                    book->StartScroll();
            }
            else
                PlayCompleteStickerPackEvent();
            newStickers.clear();
        }
        engine::Log::Info(std::to_string(i) + ":break");
    }
}

void StickerPack::PlayCompleteStickerPackEvent()
{
    // A celebration still running is stopped first; its delayed end would otherwise cut the new
    // one short.
    StopRoutine(_celebration);
    _celebration = StartRoutine(CELEBRATION_ROUTINE, CelebrationRoutine());
}

engine::Routine StickerPack::CelebrationRoutine()
{
    StartCompleteStickerPackEvent();
    co_await engine::WaitSeconds{CELEBRATION_SECONDS};
    EndCompleteStickerPackEvent();
}

void StickerPack::StartCompleteStickerPackEvent()
{
    if (engine::ParticleSystem* p = particle.Get())
        p->Play();
    for (const engine::Ref<engine::Animator>& animator : mofliAnimators)
        if (engine::Animator* a = animator.Get())
            a->SetTrigger(COMPLETE_TRIGGER);
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlaySE(fanfare);
        audio->PlaySE(cheers);
    }
}

void StickerPack::EndCompleteStickerPackEvent()
{
    if (engine::ParticleSystem* p = particle.Get())
        p->Stop();
    for (const engine::Ref<engine::Animator>& animator : mofliAnimators)
        if (engine::Animator* a = animator.Get())
            a->SetTrigger(DEFAULT_TRIGGER);
    if (StickerBookMain* book = main.Get())
        book->StartScroll();
}
