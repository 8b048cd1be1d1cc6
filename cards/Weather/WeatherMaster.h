#pragma once

#include "cards/Weather/IWeatherOnChangeState.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

#include <string>

class WeatherMain;

// A sky object on the wheel: touched, it makes its own weather current; its looks are 0 idle and 1 touched.
class WeatherMaster : public VyxBehaviour, public IWeatherOnChangeState
{
    ENGINE_TYPE(WeatherMaster, VyxBehaviour)
public:
    virtual std::string StateName() const = 0;
    virtual float ElapsedSeconds() const = 0;
    virtual bool IsSneezeFromMofli() const = 0;
    virtual bool IsWolf() const { return false; }
    virtual bool IsRainEffecting() const { return false; }
    void OnChangeState(WeatherState prevState, WeatherState curState) override;

    // Broadcasts a record of this object's weather, held or not as the object is now.
    void UpdateWeatherState();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    WeatherMaster() = default;

    WeatherMain* Main();
    void SelectLook(int index);

private:
    engine::Ref<WeatherMain> _main;
    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
