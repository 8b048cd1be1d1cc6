#pragma once

#include "core/base/SingletonBehaviour.h"
#include "engine/object/Ref.h"
#include "shell/stickers/GetStickerMessageController.h"
#include "shell/stickers/StickerBookData.h"

#include <functional>
#include <optional>
#include <string>

// The sticker record of a scene that awards stickers: read from the sticker file when the scene starts, saved
// after every award. One per such scene, not kept across loads.
class StickerBookDataManager : public SingletonBehaviour<StickerBookDataManager>
{
    ENGINE_TYPE(StickerBookDataManager, SingletonBehaviour<StickerBookDataManager>)
public:
    std::string path; // empty until created
    std::optional<StickerBookData> stickerBookData;
    engine::Ref<GetStickerMessageController> messageController;

    // The loaded record; without one, an empty record that is kept from then on.
    StickerBookData& GetStickerBookData();
    // Records the award, shows the message (`onCompleteMessageAnim` runs when it has played) and saves. A failed
    // save is logged and the award stays for the rest of the visit.
    void SetStickerData(const StickerData& data, std::function<void()> onCompleteMessageAnim);

protected:
    void Awake() override;
};
