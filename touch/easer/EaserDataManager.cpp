/*
 * Loads the easing table from the asset store and serves its curves by enumeration value. Creating
 * the manager parses the text and then copies the usable curves into a map, and GetCurve reads
 * only that map. Failures are logged, not thrown: with no table the map is empty and lookups
 * return null.
 */
#include "touch/easer/EaserDataManager.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/Log.h"
#include "touch/easer/Easer.h"

#include <string>
#include <vector>

namespace EaserCore
{
namespace
{

// The table is the resource named by the data file's name up to its first ".".
std::string ResourceName()
{
    const std::string file = Easer::DATA_FILENAME;
    return file.substr(0, file.find('.'));
}

// Values without a name, for which the conversion yields text starting with "?", are shown as
// their number.
std::string EaseName(EaserEase value)
{
    const char* name = engine::EnumToString(value);
    return name[0] != '?' ? name : std::to_string(static_cast<int>(value));
}

} // namespace

EaserDataManager::EaserDataManager(CreateKey)
{
    Load();
    BuildMap();
}

EaserDataManager& EaserDataManager::instance()
{
    if (!_instance)
        _instance = std::make_unique<EaserDataManager>(CreateKey{});
    return *_instance;
}

void EaserDataManager::Init()
{
    if (!_instance)
    {
        // Creation already loads the table, so returning here avoids a second load.
        instance();
        return;
    }
    _instance->Load();
}

// Curve pointers handed out earlier dangle after this. The set of reported values goes too, so
// missing curves are warned about again.
void EaserDataManager::Reset()
{
    _instance.reset();
}

void EaserDataManager::Load()
{
    // Cleared first, so a failed load leaves no data rather than the old table. The map holds its
    // own copies, so pointers from GetCurve survive a reload.
    _easerData.reset();
    std::string error;
    const std::shared_ptr<engine::TextAsset> asset = engine::AssetStore::Load<engine::TextAsset>(ResourceName(), error);
    if (!asset)
    {
        engine::Log::Error("Easer: easer_data.asset not found. Have you created an Easer file yet?");
        return;
    }
    std::vector<std::string> problems;
    _easerData = EaserDataWrapper::Parse(asset->text, problems);
    const std::string file = ResourceName();
    for (const std::string& problem : problems)
        engine::Log::Error(file + ": " + problem);
    if (_easerData && _easerData->data.eases.size() < static_cast<std::size_t>(EASER_EASE_COUNT))
        engine::Log::Error(file + ": " + std::to_string(_easerData->data.eases.size()) + " curves, " +
                           std::to_string(EASER_EASE_COUNT) + " expected");
}

void EaserDataManager::BuildMap()
{
    _eases.clear();
    if (!_easerData)
        return;
    const auto& eases = _easerData->data.eases;
    // Entries past the table's end or left empty by a bad entry stay out of the map: they ease linearly.
    for (int value = 0; value < EASER_EASE_COUNT; ++value)
        if (static_cast<std::size_t>(value) < eases.size() && !eases[static_cast<std::size_t>(value)].curve.Empty())
            _eases.emplace(static_cast<EaserEase>(value), eases[static_cast<std::size_t>(value)]);
}

const engine::Curve* EaserDataManager::GetCurve(EaserEase easeType)
{
    EaserDataManager& manager = instance();
    const auto it = manager._eases.find(easeType);
    if (it != manager._eases.end())
        return &it->second.curve;
    // insert reports true only for a value not yet in the set, which limits the warning to the
    // first lookup although easing may ask every frame.
    if (manager._warned.insert(static_cast<int>(easeType)).second)
        engine::Log::Warning("Ease of type '" + EaseName(easeType) +
                             "' was not found. Have you generated your eases Enum recently?");
    return nullptr;
}

} // namespace EaserCore
