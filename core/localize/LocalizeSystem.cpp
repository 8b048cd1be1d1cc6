/*
 * Keeps the current language and passes each change on to the font, the save data and the
 * localised components. At creation the saved language goes through the same setter as a later
 * change, so both have the same effects. The static functions reach the live component through
 * Instanse and give a neutral result when there is none. Localised components come back here for
 * their texts, language folder names and resource paths.
 */
#include "core/localize/LocalizeSystem.h"

#include "core/audio/AudioManager.h"
#include "core/localize/LocalizableBase.h"
#include "core/localize/LocalizableTextObject.h"
#include "core/save/SaveDataManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceServices.h"
#include "engine/render/TextRasterizer.h"

ENGINE_DEFINE_TYPE(LocalizeSystem)

void LocalizeSystem::Describe(engine::TypeBuilder<LocalizeSystem>& type)
{
    type.Field("currentLanguage", &LocalizeSystem::currentLanguage)
        .Field("resourceDirPath", &LocalizeSystem::resourceDirPath)
        .Field("textObject", &LocalizeSystem::textObject);
}

LocalizeSystem* LocalizeSystem::Instanse()
{
    if (LocalizeSystem* live = s_instanse.Get())
        return live;
    LocalizeSystem* found = engine::FindObjectOfType<LocalizeSystem>();
    // When nothing is found the reference stays empty, so the next call searches again.
    s_instanse.Reset(found);
    return found;
}

LocalizeSystem::Language LocalizeSystem::CurrentLanguage()
{
    LocalizeSystem* instance = Instanse();
    return instance ? instance->currentLanguage : Language::Unknown;
}

void LocalizeSystem::ChangeCurrentLanguage(Language language)
{
    if (LocalizeSystem* instance = Instanse())
        instance->SetCurrentLanguage(language);
}

void LocalizeSystem::SetCurrentLanguage(Language language)
{
    currentLanguage = language;
    // The face is chosen before the components are told, so texts refreshed by SendLanguageChange
    // already find the right one.
    engine::TextRasterizer::SetFontFace(language == Language::Chinese ? engine::TextRasterizer::SIMPLIFIED_CHINESE_FACE
                                                                      : engine::TextRasterizer::JAPANESE_FACE);
    SaveLanguageSetting();
    SendLanguageChange();
}

int LocalizeSystem::GetLanguageID()
{
    auto value = static_cast<std::int32_t>(CurrentLanguage());
    // Unknown passes the range test as 0 and becomes -1 by the subtraction; 3 gives 2, and 7 fails
    // the test and gives -1.
    return value >= 0 && value <= 3 ? value - 1 : -1;
}

LocalizeSystem::Language LocalizeSystem::GetSystemLanguage()
{
    switch (engine::DeviceServices::Current().SystemLanguage())
    {
    case engine::DeviceLanguage::Japanese:
        return Language::Japanese;
    case engine::DeviceLanguage::Chinese:
        return Language::Chinese;
    case engine::DeviceLanguage::English:
        break;
    }
    return Language::English;
}

std::string LocalizeSystem::LanguageName(Language language)
{
    // These names are also folder names in resource paths, such as "Images/English/", so renaming
    // one moves where its assets are looked for.
    for (const auto& entry : EnumNames(language))
        if (entry.value == language)
            return std::string(entry.name);
    return std::to_string(static_cast<std::int32_t>(language));
}

std::optional<std::string> LocalizeSystem::GetLocalizeText(std::string_view key, Language language)
{
    LocalizeSystem* instance = Instanse();
    if (!instance || !instance->textObject)
        return std::nullopt;
    return instance->textObject->GetLocalizeText(key, language);
}

std::optional<std::string> LocalizeSystem::GetLocalizeText(std::string_view key)
{
    return GetLocalizeText(key, CurrentLanguage());
}

std::optional<std::string> LocalizeSystem::ResourceDirPath()
{
    LocalizeSystem* instance = Instanse();
    // No value means no instance; an instance with no folder set gives an empty string instead.
    return instance ? std::optional<std::string>(instance->resourceDirPath) : std::nullopt;
}

void LocalizeSystem::SetResourceDirPath(std::string path)
{
    if (LocalizeSystem* instance = Instanse())
        instance->resourceDirPath = std::move(path);
}

std::string LocalizeSystem::BuildResourcePath(std::string_view fileName, std::string_view customDirPath)
{
    std::string folder(customDirPath);
    if (folder.empty())
        folder = ResourceDirPath().value_or("");
    // This test must come before back(), which is undefined on an empty string.
    if (folder.empty())
        return std::string(fileName);
    // "Packs" and "Packs/" both turn "Images/English/menu" into "Packs/Images/English/menu".
    if (folder.back() == '/')
        return folder + std::string(fileName);
    return folder + "/" + std::string(fileName);
}

void LocalizeSystem::SaveLanguageSetting()
{
    SaveDataManager::Instance().SetLanguageSetting(currentLanguage);
}

void LocalizeSystem::SendLanguageChange()
{
    Language language = CurrentLanguage();
    for (LocalizableBase* localizable : engine::FindObjectsOfType<LocalizableBase>())
        localizable->OnLanguageChanged(language);
}

void LocalizeSystem::Awake()
{
    // Stored first, because loading the language below ends in SendLanguageChange, which reads the
    // language back through Instanse.
    s_instanse.Reset(this);
    // The lambda captures no component, so it can still be called after this one is destroyed.
    AudioManager::SetLanguageSource([] { return static_cast<int>(CurrentLanguage()); });
    LoadLanguageSetting();
}

void LocalizeSystem::OnDestroy()
{
    // Another instance may have taken the reference since; it must not be cleared by this one
    // going away.
    if (s_instanse.Get() == this)
        s_instanse.Reset(nullptr);
}

void LocalizeSystem::LoadLanguageSetting()
{
    // The setter also saves, so the value just read is written back.
    SetCurrentLanguage(SaveDataManager::Instance().LanguageSetting());
}
