#pragma once

#include "core/localize/LocalizeSystem.h"
#include "core/save/SaveData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The one settings record of the run, loaded from the file "config" in the data folder on first use and written
// whole after every change.
class SaveDataManager
{
public:
    static constexpr std::string_view SaveVersion = "1.0.0";
    static constexpr std::string_view FILE_NAME = "config";

    static SaveDataManager& Instance();
    // Forgets the record of the run, so the next Instance reads the file again (tests, a new data folder).
    static void DiscardInstance();

    // The build's cipher settings (32 characters each); never logged.
    static std::string_view EncryptKey();
    static std::string_view EncryptIV();

    std::string FilePath() const { return _filePath; }
    bool Save();

    LocalizeSystem::Language LanguageSetting() const;
    void SetLanguageSetting(LocalizeSystem::Language language);
    int ChangeButtonMode() const; // a ToolMenu::ChangeButtonMode value: Change 0, Reset 1
    void SetChangeButtonMode(int mode);
    // Null until the review prompt makes one; the prompt may change it in place and then call Save.
    ::ReviewInfo* ReviewInfo();
    void SetReviewInfo(std::optional<::ReviewInfo> info);
    std::optional<std::string> LastLaunchedVersion() const;
    void SetLastLaunchedVersion(std::optional<std::string> version);
    bool AlreadyCallPermission() const;
    void SetAlreadyCallPermission(bool already);

    SaveData savedata;

private:
    explicit SaveDataManager(std::string filePath);
    std::string _filePath;

    // The running application's record (see engine::Services): a new run reads the file again.
    static std::unique_ptr<SaveDataManager>& Slot();
};
