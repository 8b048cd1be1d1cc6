#pragma once

#include "core/save/PlayerSettingObject.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class Text;
} // namespace engine

class ScrollRectCustom;

// The info screen: paged sheets with a dot per page, arrows that show only where there is a page to go to, and
// the version.
class InfoMain : public engine::Behaviour
{
    ENGINE_TYPE(InfoMain, engine::Behaviour)
public:
    static constexpr const char* VERSION_PREFIX = "ver.";
    static constexpr int NO_CURRENT_PAGE = -200;
    static constexpr float DOT_ALPHA_OTHER = 0.3f;

    engine::Ref<ScrollRectCustom> scroll;
    std::vector<engine::Ref<engine::Image>> pageIndicators;
    engine::Ref<engine::GameObject> arrowBtnL;
    engine::Ref<engine::GameObject> arrowBtnR;
    std::shared_ptr<PlayerSettingObject> playerSetting;
    engine::Ref<engine::Text> versionText;

    void SetupVersionText();
    void UpdatePageIndicator();
    void UpdateArrowBtns();
    int CurrentPage() const { return _page; }

protected:
    void Start() override;
    // Every frame, so the dots and arrows follow a page being dragged, not only a settled one.
    void Update() override;

private:
    int _page = 0;
};
