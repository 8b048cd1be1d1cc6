/*
 * Keeps one settings record in memory and writes it whole on every set. Instance creates the
 * manager on first use, and its constructor loads the file, corrects the language and stamps the
 * version. After that the getters read memory only, while each setter changes `savedata` first and
 * then calls Save.
 */
#include "core/save/SaveDataManager.h"

#include "engine/crypto/CipherKeys.h"
#include "engine/platform/AppPaths.h"
#include "engine/runtime/Services.h"

#include <span>

namespace
{
// The type is local to this file, so Slot is the one way to reach the instance held by Services.
struct Record
{
    std::unique_ptr<SaveDataManager> instance;
};

std::string_view Text(std::span<const std::uint8_t, 32> bytes)
{
    // A view into the key's own bytes, not a copy, so those bytes must outlive it.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
} // namespace

SaveDataManager::SaveDataManager(std::string filePath) : _filePath(std::move(filePath))
{
    bool broken = false;
    savedata = SaveData::Load(_filePath, EncryptKey(), EncryptIV(), &broken);
    auto language = static_cast<LocalizeSystem::Language>(savedata.langageSetting);
    // FromJson checks only that the number fits an int, so a value outside these three can arrive.
    // Correcting it before the version check lets a save made there include it.
    if (language != LocalizeSystem::Language::Japanese && language != LocalizeSystem::Language::English &&
        language != LocalizeSystem::Language::Chinese)
        savedata.langageSetting = static_cast<int>(LocalizeSystem::GetSystemLanguage());
    // A default record has an empty version, so a first run without a file writes one at once.
    if (savedata.savedataVersion != SaveVersion)
    {
        savedata.savedataVersion = std::string(SaveVersion);
        // A file this build cannot read may still be readable by a build with the right settings: only a real
        // change replaces it, not the version stamp.
        if (!broken)
            Save();
    }
}

std::unique_ptr<SaveDataManager>& SaveDataManager::Slot()
{
    return engine::Services::Current().Get<Record>().instance;
}

SaveDataManager& SaveDataManager::Instance()
{
    std::unique_ptr<SaveDataManager>& instance = Slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!instance)
        instance.reset(new SaveDataManager(engine::AppPaths::DataDir() + "/" + std::string(FILE_NAME)));
    return *instance;
}

void SaveDataManager::DiscardInstance()
{
    // Destroys the manager, so references from Instance and pointers from ReviewInfo are invalid
    // afterwards.
    Slot().reset();
}

std::string_view SaveDataManager::EncryptKey()
{
    return Text(engine::CipherKeys::SettingsKey());
}

std::string_view SaveDataManager::EncryptIV()
{
    return Text(engine::CipherKeys::SettingsIv());
}

bool SaveDataManager::Save()
{
    return SaveData::Save(_filePath, savedata, EncryptKey(), EncryptIV());
}

LocalizeSystem::Language SaveDataManager::LanguageSetting() const
{
    return static_cast<LocalizeSystem::Language>(savedata.langageSetting);
}

void SaveDataManager::SetLanguageSetting(LocalizeSystem::Language language)
{
    savedata.langageSetting = static_cast<int>(language);
    // Save writes the whole record, so changes made directly in `savedata` go out with it.
    Save();
}

int SaveDataManager::ChangeButtonMode() const
{
    return savedata.changeButtonMode;
}

void SaveDataManager::SetChangeButtonMode(int mode)
{
    savedata.changeButtonMode = mode;
    Save();
}

ReviewInfo* SaveDataManager::ReviewInfo()
{
    // Points into the record itself; SetReviewInfo with an empty value ends the object it points
    // to.
    return savedata.reviewInfo ? &*savedata.reviewInfo : nullptr;
}

void SaveDataManager::SetReviewInfo(std::optional<::ReviewInfo> info)
{
    savedata.reviewInfo = std::move(info);
    Save();
}

std::optional<std::string> SaveDataManager::LastLaunchedVersion() const
{
    return savedata.lastLaunchedVersion;
}

void SaveDataManager::SetLastLaunchedVersion(std::optional<std::string> version)
{
    savedata.lastLaunchedVersion = std::move(version);
    Save();
}

bool SaveDataManager::AlreadyCallPermission() const
{
    return savedata.alreadyCallPermission;
}

void SaveDataManager::SetAlreadyCallPermission(bool already)
{
    savedata.alreadyCallPermission = already;
    Save();
}
