#pragma once

#include "touch/easer/EaserDataWrapper.h"
#include "touch/easer/EaserEase.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace engine
{
class Curve;
}

namespace EaserCore
{

// Holds the curve table for the whole process, loaded on first use. Main thread only.
class EaserDataManager
{
public:
    // The manager, created on first use: the table is loaded and the map of curves built then.
    static EaserDataManager& instance();
    // Loads the table again into the manager (creating it when there is none). The map built at creation stays.
    static void Init();
    // The curve of a value, or null (with a warning, once per value) when the table has none for it.
    static const engine::Curve* GetCurve(EaserEase easeType);
    // Drops the manager, so the next use loads the table anew (after the asset sources changed).
    static void Reset();

    const std::optional<EaserDataWrapper>& Data() const { return _easerData; }

private:
    struct CreateKey // only the class itself makes the one instance
    {
    };

public:
    explicit EaserDataManager(CreateKey);

private:
    void Load();
    void BuildMap();

    static inline std::unique_ptr<EaserDataManager> _instance;
    std::optional<EaserDataWrapper> _easerData;
    std::map<EaserEase, EaserEaseObject> _eases;
    std::set<int> _warned; // values already reported missing
};

} // namespace EaserCore
