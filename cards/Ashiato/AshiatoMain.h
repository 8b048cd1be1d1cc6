#pragma once

#include "cards/Ashiato/AshiatoMofli.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

class AshiatoAshiatoPlayer;
class AshiatoButton;

namespace engine
{
struct AudioClip;
}

// The footprints quiz: a trail, the mascot's question, the answer buttons, and the front panel after a right
// answer, whose tap asks the next question.
class AshiatoMain : public engine::Behaviour
{
    ENGINE_TYPE(AshiatoMain, engine::Behaviour)
public:
    // Trails, pictures and answer animations share these indices; wrong answers are drawn from all of them
    // without repeats, so no more buttons than trails can be given distinct animals.
    static constexpr int TRAIL_COUNT = 10;

    engine::Ref<AshiatoMofli> _mofli;
    engine::Ref<AshiatoAshiatoPlayer> _ashiatoPlayer;
    std::vector<engine::Ref<AshiatoButton>> _buttons;
    engine::Ref<engine::GameObject> _front; // covers the board after a right answer
    std::shared_ptr<engine::AudioClip> _showButtonsSE;
    std::shared_ptr<engine::AudioClip> _goodSE;
    std::shared_ptr<engine::AudioClip> _badSE;
    int _curIndex = 0;      // the trail of the current question
    int _ashiatoCount = 10; // questions come from the first this many trails

    int CurIndex() const { return _curIndex; }
    void Play();
    void SetButtons();

protected:
    void Start() override;

private:
    void CheckCounts();
    void Wire();
    void OnMofliChanged(AshiatoMofli::State state);
    void SwitchButtonsOff();
    void ShowFront(bool shown);
    std::vector<AshiatoButton*> Buttons() const;
};
