#pragma once

#include "engine/object/Behaviour.h"
#include "shell/stickers/GetStickerChecker.h"
#include "shell/stickers/StickerType.h"

#include <optional>

// What every sticker checker of a scene shares: the authored sticker and pack, and the rule made from them just
// before the first frame.
class StickerCheckerBehaviour : public engine::Behaviour
{
    ENGINE_TYPE(StickerCheckerBehaviour, engine::Behaviour)
public:
    StickerType stickerType = StickerType::NONE;
    int stickerPackNo = 0;
    std::optional<GetStickerChecker> getStickerChecker;

    // The rule; made from the authored fields when asked before the first frame (a press in the frame the
    // checker appeared).
    const GetStickerChecker& Checker();

protected:
    void Start() override;
};
