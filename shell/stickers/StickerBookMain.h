#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "shell/stickers/StickerBookData.h"
#include "touch/scroll/ScrollRectCustom.h"

#include <optional>
#include <string>
#include <vector>

class StickerPack;

// The sticker book: one page per sticker pack on a paging view, opened at the page the opening button chose.
// Stickers earned since the last visit are revealed the first time the child arrives at their page.
class StickerBookMain : public engine::Behaviour
{
    ENGINE_TYPE(StickerBookMain, engine::Behaviour)
public:
    std::vector<engine::Ref<StickerPack>> stickerPacks; // in page order
    std::string path;                                   // empty until start
    std::optional<StickerBookData> stickerBookData;
    engine::Ref<engine::GameObject> arrowBtnL;
    engine::Ref<engine::GameObject> arrowBtnR;
    std::vector<engine::Ref<engine::Image>> pageIndicators;
    engine::Ref<ScrollRectCustom> scroll;
    int initialPage = 1;
    int selectingPage = -1;
    int prevPage = 0;
    std::vector<bool> IsCheckPage; // per pack: its new stickers have been revealed this visit

    void StopScroll();
    void StartScroll();
    void SetStickersOnSelectionPage();
    void UpdatePageIndicator();
    void UpdateArrowBtns();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TrackPage();
    void SetArrowsInteractable(bool interactable);
    int PageCount() const;

    engine::Ref<ScrollRectCustom> _listened;
};
