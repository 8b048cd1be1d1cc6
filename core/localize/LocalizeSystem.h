#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct LocalizableTextObject;

// The language of the run: taken from the settings file when the component is created, saved when changed, and
// sent to every localised component.
class LocalizeSystem : public engine::Behaviour
{
    ENGINE_TYPE(LocalizeSystem, engine::Behaviour)
public:
    enum class Language : std::int32_t
    {
        Unknown = 0,
        Japanese = 1,
        English = 2,
        Chinese = 3
    };
    friend ENGINE_ENUM_NAMES(Language, {Language::Unknown, "Unknown"}, {Language::Japanese, "Japanese"},
                             {Language::English, "English"}, {Language::Chinese, "Chinese"})

        Language currentLanguage = Language::Japanese;
    std::string resourceDirPath;
    std::shared_ptr<LocalizableTextObject> textObject;

    // The stored instance while it lives, else the first live one found (possibly none).
    static LocalizeSystem* Instanse();

    // Unknown without an instance; setting it with none does nothing.
    static Language CurrentLanguage();
    static void ChangeCurrentLanguage(Language language); // the settings screen's setter
    void SetCurrentLanguage(Language language);

    // Unknown -1, Japanese 0, English 1, Chinese 2; -1 for anything else.
    static int GetLanguageID();
    // The device's language: Japanese, Chinese (any Chinese locale), else English.
    static Language GetSystemLanguage();
    // "Japanese", "English", ...; a value outside the enumeration as its number.
    static std::string LanguageName(Language language);

    static std::optional<std::string> GetLocalizeText(std::string_view key, Language language);
    static std::optional<std::string> GetLocalizeText(std::string_view key);

    static std::optional<std::string> ResourceDirPath();
    static void SetResourceDirPath(std::string path);
    // customDirPath, or the instance's folder when that is empty, combined with the file name by "/".
    static std::string BuildResourcePath(std::string_view fileName, std::string_view customDirPath);

    // The first resource of the type under the path that passes the condition (any, without one), or none;
    // `onLoad` gets it within the call.
    template <engine::AssetType T>
    static void LoadResource(std::string_view path, const std::function<void(std::shared_ptr<T>)>& onLoad,
                             const std::function<bool(const T&)>& condition = nullptr)
    {
        std::shared_ptr<T> found;
        for (std::shared_ptr<T>& asset : engine::AssetStore::LoadAll<T>(path))
            if (asset && (!condition || condition(*asset)))
            {
                found = std::move(asset);
                break;
            }
        if (onLoad)
            onLoad(std::move(found));
    }

    void SaveLanguageSetting();
    void SendLanguageChange();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadLanguageSetting();
    static inline engine::Ref<LocalizeSystem> s_instanse;
};
