#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/content/IContentItem.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine
{
class RectTransform;
}

// A scene part that flies in from a random point off screen when the scene enters and out to another when it
// leaves; its other components are off and its bodies frozen while it flies.
class ContentInOutMove : public engine::Behaviour, public IContentItem
{
    ENGINE_TYPE(ContentInOutMove, engine::Behaviour)
public:
    enum class PlayType
    {
        None = 0,
        In = 1,
        Out = 2,
    };

    // One switched component with the settings it had when the part was created.
    struct BehaviourStatus
    {
        engine::Ref<engine::Component> component;
        bool enabled = false;
        bool kinematic = false;
        bool simulated = false;
    };

    static constexpr float SPRING = 3.0f;
    static constexpr float DRAG = 14.0f;
    static constexpr float REST = 0.01f;

    bool movable = true;
    bool disableOnCreate = false;
    std::vector<const engine::TypeInfo*> ignorTypes; // exact types never switched
    std::vector<BehaviourStatus> statuses;
    PlayType currentPlayType = PlayType::None;
    bool isPause = false;
    glm::vec3 goal{0.0f};
    glm::vec3 velocity{0.0f}; // units per frame

    ContentInOutMove();

    void BeginState(ContentEntireState state) override;
    void EndState(ContentEntireState state) override;
    void UpdateState(ContentEntireState state) override;
    bool IsEndState(ContentEntireState state) override;

    void PlayIn();
    void PlayOut();
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }
    bool IsPlaying() const { return currentPlayType != PlayType::None; }

protected:
    void Awake() override;

    virtual void InitItem();
    virtual glm::vec3 GetRandomPoint();

    engine::RectTransform* CanvasRect() const;
    glm::vec3 CurrentPosition() const;
    void SetPosition(glm::vec3 position);

private:
    void SwitchOff();
    void Restore();
    void StartFlight(PlayType type, glm::vec3 start, glm::vec3 end);
    void Step();
};

ENGINE_ENUM_NAMES(ContentInOutMove::PlayType, {ContentInOutMove::PlayType::None, "None"},
                  {ContentInOutMove::PlayType::In, "In"}, {ContentInOutMove::PlayType::Out, "Out"})
