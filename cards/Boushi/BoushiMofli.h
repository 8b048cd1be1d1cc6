#pragma once

#include "cards/Boushi/BoushiMofliSourceSet.h"
#include "cards/Boushi/IBoushiOnChangeState.h"
#include "core/audio/AudioHandle.h"
#include "touch/vyx/VyxBehaviour.h"

#include <optional>
#include <vector>

// The Mofli that wears the hats: shows the costume of the hat on its head, and a tap shows one of the costume's
// poses with its line.
class BoushiMofli : public VyxBehaviour, public IBoushiOnChangeState
{
    ENGINE_TYPE(BoushiMofli, VyxBehaviour)
public:
    static constexpr float RETURN_SECONDS = 1.0f; // a pose shows at least this long
    static constexpr float COSTUME_SCALE = 1.1f;

    std::vector<BoushiMofliSourceSet> sourceObjectSets; // one per state, NONE included
    BoushiMofliState curState = BoushiMofliState::NONE;
    std::optional<AudioHandle> handle; // the voice channel, reused for every line
    float returnTimer = 0.0f;

    // The set of the current state; none when the scene has none for it.
    const BoushiMofliSourceSet* CurSourceSet() const;

    void ChangeState(BoushiMofliState state);
    void SetActiveRandom();
    void OnChangeState(BoushiMofliState cur, BoushiMofliState prev) override;
    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void ReportMissingSets() const;
    void ShowStanding() const;

    int _curSourceSet = -1;
};
