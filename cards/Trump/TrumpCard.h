/*
 * Holds one place's side of the game: TrumpMain deals a face into it and calls Initialize, then
 * after a judged try calls SetPair on both cards when their ids match, or Reset when they differ.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <functional>
#include <memory>

class ActiveObjectSelector;
class TrumpFront;
class TrumpMain;

// A place of the memory game: shows the back until touched, then the face dealt to it.
class TrumpCard : public VyxBehaviour
{
    ENGINE_TYPE(TrumpCard, VyxBehaviour)
public:
    using ResetCard = std::function<void()>;

    static constexpr int SLOT_BACK = 0;
    static constexpr int SLOT_FACE = 1;

    int id = 0;
    // Set by TrumpMain::SetCard on each deal, which also parents the face to this place.
    engine::Ref<engine::GameObject> Front;
    std::shared_ptr<engine::AudioClip> TurnSE;
    bool IsReversed = false;

    ActiveObjectSelector* aos();
    TrumpMain* main();
    TrumpFront* FrontFace() const;

    void Initialize();
    void Reverse();
    void SetPair();
    void Reset();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

private:
    void WaitForFace(ResetCard then);

    engine::Ref<ActiveObjectSelector> _aos;
    engine::Ref<TrumpMain> _main;
};
