#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <functional>
#include <string>

class ActiveObjectSelector;
class AshiatoMain;
class EaserScaleOnUpdate;
class SequencialObjectController;
class VyxElement;

// One answer: an animal's picture that pops up, plays that animal's little animation when it is the right one
// and says whether it was.
class AshiatoButton : public VyxBehaviour
{
    ENGINE_TYPE(AshiatoButton, VyxBehaviour)
public:
    engine::Ref<ActiveObjectSelector> _aos;       // the animal pictures, by trail index
    engine::Ref<SequencialObjectController> _soc; // the answer animations
    engine::Ref<AshiatoMain> _main;
    engine::Ref<EaserScaleOnUpdate> _easerScale;
    engine::Ref<VyxElement> _vyxElement; // the button's touch switch
    int _curIndex = 0;                   // the trail the button shows
    std::string _ahiru = "Ahiru";
    std::string _kaeru = "Kaeru";
    std::string _kitsune = "Kitsune";
    std::string _niwatori = "Niwatori";
    std::string _saru = "Saru";
    std::string _shika = "Shika";
    std::string _uma = "Uma";
    std::string _usagi = "Usagi";
    std::string _zou = "Zou";
    std::string _tire = "Tire";
    std::function<void()> OnCorrect;
    std::function<void()> OnInCorrect;

    int CurIndex() const { return _curIndex; }
    void SetIndex(int index);
    void PlayGoodSeq(int index);
    // Shrinks the button to nothing; it becomes touchable when its next pop-up ends.
    void Setup();
    void ScaleUp();
    void EnabledVyxElement(bool enabled);
    void OnTouchBegan(engine::PointerEventData& eventData) override;

private:
    const std::string* SequenceName(int index) const;
};
