/*
 * Runs a sliding banner show as one endless routine. Start checks the settings and launches
 * Carousel, which creates each banner from its template through Instantiate, lets
 * BannerItem::MoveTo slide the old and new ones at the same time, and destroys the old one when
 * the slide is over. At most two banners exist at a time in this loop, and ReleaseUnused then
 * frees the assets that went out of use.
 */
#include "shell/movies/BannerPlayer.h"

#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/RectTransform.h"
#include "shell/movies/BannerItem.h"

ENGINE_DEFINE_TYPE(BannerPlayer)

void BannerPlayer::Describe(engine::TypeBuilder<BannerPlayer>& type)
{
    type.Field("root", &BannerPlayer::root)
        .Field("bannerCount", &BannerPlayer::bannerCount)
        .Field("defaultDirPath", &BannerPlayer::defaultDirPath)
        .Field("templateNamePrefix", &BannerPlayer::templateNamePrefix)
        .Field("templateStartIndex", &BannerPlayer::templateStartIndex)
        .Field("initialStayDuration", &BannerPlayer::initialStayDuration)
        .Field("changeDuration", &BannerPlayer::changeDuration)
        .Field("changeDistanceOffset", &BannerPlayer::changeDistanceOffset)
        .Field("changeEase", &BannerPlayer::changeEase);
}

// The number in the path is the index shifted by templateStartIndex: with a start of 1, index 0
// gives the suffix "1" and index 2 gives "3".
std::string BannerPlayer::GetTemplatePath(int index) const
{
    return defaultDirPath + "/" + templateNamePrefix + std::to_string(index + templateStartIndex);
}

BannerItem* BannerPlayer::Instantiate(int index, glm::vec2 position)
{
    engine::RectTransform* area = root.Get();
    if (!area)
        return nullptr;
    const std::string path = GetTemplatePath(index);
    std::string error;
    const auto original = engine::LoadAsset<engine::GameObject>(path, error);
    if (!original || !original->GetComponent<BannerItem>())
    {
        // The carousel comes back to the same path on every round, so only the first insertion
        // into _reported logs; later failures are silent.
        if (_reported.insert(path).second)
            engine::Log::Error("BannerPlayer: cannot show the banner " + path + ": " +
                               (original ? std::string("it has no BannerItem") : error));
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*original, &area->GetTransform(), false);
    if (auto* rect = copy.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(position);
    return copy.GetComponent<BannerItem>();
}

void BannerPlayer::Start()
{
    if (bannerCount <= 0 || !root)
    {
        engine::Log::Error(GetGameObject().Path() + ": BannerPlayer has no banners to show");
        return;
    }
    StartRoutine(ROUTINE_NAME, Carousel());
}

engine::Routine BannerPlayer::Carousel()
{
    co_await engine::WaitEndOfFrame{}; // the area has its laid-out size from here on
    // The banners wait just outside the area: with a width of 800 and an offset of 50 they enter
    // at x = 450 and leave at x = -450.
    const float half = root ? root->GetRect().Size().x * 0.5f : 0.0f;
    const glm::vec2 start(half + changeDistanceOffset, 0.0f);
    const glm::vec2 stay(0.0f, 0.0f);
    const glm::vec2 end(-half - changeDistanceOffset, 0.0f);
    int index = 0;
    // This is empty when the first template cannot be shown, which is why each later use of
    // current tests it first.
    engine::Ref<BannerItem> current(Instantiate(index, stay));
    co_await engine::WaitSeconds{initialStayDuration};
    while (true)
    {
        // Wraps round: with three banners the order is 0, 1, 2, 0. The index moves on even when a
        // template fails, so the next turn tries the following one.
        index = (index + 1) % bannerCount;
        engine::Ref<BannerItem> next(Instantiate(index, start));
        if (!next)
        {
            // Nothing comes in: what is shown stays for another turn.
            co_await engine::WaitSeconds{current ? current->stayDuration : initialStayDuration};
            continue;
        }
        next->MoveTo(stay, changeDuration, changeEase);
        if (current)
            current->MoveTo(end, changeDuration, changeEase);
        // Waits for as long as both tweens run, so the old banner is destroyed only after it has
        // slid out.
        co_await engine::WaitSeconds{changeDuration};
        if (current)
            engine::Destroy(current->GetGameObject());
        StartRoutine(ReleaseUnused());
        current = next;
        co_await engine::WaitSeconds{current ? current->stayDuration : initialStayDuration};
    }
}

engine::Routine BannerPlayer::ReleaseUnused()
{
    // The outgoing banner goes at the end of this frame; what only it held can go after that.
    co_await engine::NextFrame{};
    engine::AssetStore::UnloadUnused();
}
