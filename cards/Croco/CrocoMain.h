#pragma once

#include "cards/Croco/CrocoState.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"

#include <vector>

class CrocoBody;
class CrocoEye;
class CrocoVirus;

// Tooth brushing: a tap on the crocodile opens its mouth and germs appear on its teeth one by one; once most of
// the germs shown are scrubbed clean the cup brings the gargle, and the card is fresh again.
class CrocoMain : public VyxBehaviour
{
    ENGINE_TYPE(CrocoMain, VyxBehaviour)
public:
    static constexpr float VIRUS_INTERVAL = 0.2f; // seconds between two germs appearing
    static constexpr float RELIEVED_PERCENT = 50.0f;
    static constexpr float CLEAN_PERCENT = 80.0f;

    CrocoState state = CrocoState::Fresh;
    engine::Ref<engine::GameObject> Eye;
    std::vector<engine::Ref<engine::GameObject>> virus;
    std::vector<engine::Ref<CrocoVirus>> shownVirus; // in order of appearance since the last tap

    void ShuffleVirus();
    void CheackWashedVirusCount();
    void InitAllVirus();
    void HideEye();
    void ChangeToUgaiState();

    CrocoBody* body();
    CrocoEye* eye() const;

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Routine CreateVirus();

    engine::Ref<CrocoBody> _body;
};
