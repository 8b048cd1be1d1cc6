#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

namespace engine
{
class TextMesh;
}
class ObjectsAreaEmitter;
class OnaraImo;
class OnaraMofli;

// The catching game: sweet potatoes drift down while a game runs, each catch counts on the score, and the
// mascot's fall ends the game until a tap more than a second later starts the next one.
class OnaraMain : public engine::Behaviour
{
    ENGINE_TYPE(OnaraMain, engine::Behaviour)
public:
    static constexpr float RESTART_AFTER = 1.0f; // seconds after the end before a tap restarts

    engine::Ref<OnaraMofli> mofli;
    bool isPlaying = true;
    float elapsedTime = 0.0f; // since the last potato, or since the end of the game
    float imoInterval = 0.0f; // least seconds between two potatoes
    int imoMaxNum = 3;
    std::vector<engine::Ref<OnaraImo>> imoList;
    engine::Ref<ObjectsAreaEmitter> imoEmitter;
    int score = 0;
    engine::Ref<engine::TextMesh> scoreText;
    std::shared_ptr<engine::AudioClip> getSE;
    std::shared_ptr<engine::AudioClip> finishSE;

    void Finish();
    void GetImo(OnaraImo* imo);
    void RemoveImo(OnaraImo* imo);
    void Restart();

protected:
    void Start() override;
    void Update() override;

private:
    void Setup();
    void RemoveAllImo();
    void ShowScore();
    void EmitImo();
};
