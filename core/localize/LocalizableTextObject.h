#pragma once

#include "core/localize/LocalizeSystem.h"
#include "engine/assets/Asset.h"
#include "engine/object/TypeFwd.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The authored text table: for each key, its text in each language.
struct LocalizableTextObject
{
    struct Data
    {
        struct TypeValue
        {
            LocalizeSystem::Language Type = LocalizeSystem::Language::Unknown;
            std::string Value;
            static void DescribeRecord(engine::RecordBuilder<TypeValue>& record);
        };
        std::string Key;
        std::vector<TypeValue> TypeValues;
        static void DescribeRecord(engine::RecordBuilder<Data>& record);
    };

    std::string ObjectName;
    std::vector<Data> DataArray;

    // The first entry with exactly this key, then its first value in exactly this language; no fallback.
    std::optional<std::string> GetLocalizeText(std::string_view key, LocalizeSystem::Language language) const;

    static void DescribeRecord(engine::RecordBuilder<LocalizableTextObject>& record);
};

namespace engine
{
template <>
inline constexpr bool IS_ASSET<LocalizableTextObject> = true;
} // namespace engine
