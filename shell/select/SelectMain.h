#pragma once

#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class PointerEventData;
} // namespace engine

class EaserScale;
class ScrollRectCustom;
class SelectCaption;

// The card-selection menu: card icons on horizontally paged sheets with page dots, arrows and a sign for the
// newest cards. It remembers the page across visits through the game manager, flies the shown page's icons in
// and out, and opens the card whose icon is tapped.
class SelectMain : public engine::Behaviour
{
    ENGINE_TYPE(SelectMain, engine::Behaviour)
public:
    static constexpr int NEW_CARD_PAGE = 4;
    static constexpr float LOAD_WAIT = 0.1f;  // seconds of the out-animation before the request
    static constexpr float LOAD_DELAY = 0.4f; // seconds the card's activation is held

    std::shared_ptr<engine::AudioClip> selectSE;
    engine::Ref<ScrollRectCustom> scroll;
    std::vector<engine::Ref<engine::GameObject>> scrollItems; // the pages, collected at creation
    std::vector<engine::Ref<engine::Image>> pageIndicators;
    engine::Ref<engine::GameObject> arrowBtnL;
    engine::Ref<engine::GameObject> arrowBtnR;
    engine::Ref<EaserScale> newCardSignES;
    // The objects under which the card icons lie: the icon groups of the pages, of the wide layout and of extras.
    std::vector<engine::Ref<engine::GameObject>> iconGroups;
    std::vector<engine::Ref<engine::GameObject>> wideIconGroups;
    std::vector<engine::Ref<engine::GameObject>> extraIconGroups;
    engine::Ref<SelectCaption> caption;
    int initialPage = 1;
    int selectingPage = -1;
    int prevPage = 0;

    void OnButtonClick(engine::PointerEventData& eventData);
    void PlayContentOut();
    static void PlayTitleAudio(std::string_view title);
    // The spoken-name clip of a title in the current language.
    static std::string TitleClipName(std::string_view title);
    void PauseInOutMove();
    void ResumeInOutMove();
    void SetupInOutMovable();
    void SetupItems();
    void UpdateArrowBtns(bool isInit);
    void UpdatePageIndicator();
    void UpdateCaption();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine StartMenu();
    engine::Routine LoadLevel(std::string levelName);
    void TweenSign(float scale, float seconds, bool elastic);
    template <typename Call>
    void ForEachInOutMove(bool includeInactive, const Call& call) const;
};
