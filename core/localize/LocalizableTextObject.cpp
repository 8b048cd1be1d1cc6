/*
 * Describes the nested records of the text table to the engine, loads the table as a data asset
 * and searches it by key and language. LocalizeSystem holds one such table and passes its lookups
 * here.
 */
#include "core/localize/LocalizableTextObject.h"

#include "engine/assets/DataAsset.h"
#include "engine/object/TypeBuilder.h"

void LocalizableTextObject::Data::TypeValue::DescribeRecord(engine::RecordBuilder<TypeValue>& record)
{
    record.Field("Type", &TypeValue::Type).Field("Value", &TypeValue::Value);
}

void LocalizableTextObject::Data::DescribeRecord(engine::RecordBuilder<Data>& record)
{
    record.Field("Key", &Data::Key).Field("TypeValues", &Data::TypeValues);
}

void LocalizableTextObject::DescribeRecord(engine::RecordBuilder<LocalizableTextObject>& record)
{
    record.Field("ObjectName", &LocalizableTextObject::ObjectName)
        .Field("DataArray", &LocalizableTextObject::DataArray);
}

std::optional<std::string> LocalizableTextObject::GetLocalizeText(std::string_view key,
                                                                  LocalizeSystem::Language language) const
{
    for (const Data& data : DataArray)
    {
        if (data.Key != key)
            continue;
        for (const Data::TypeValue& value : data.TypeValues)
            if (value.Type == language)
                return value.Value;
        // The first entry with the key ends the search, even if it lacks the language; a later
        // duplicate of the key is not consulted.
        return std::nullopt;
    }
    return std::nullopt;
}

namespace engine
{
// This specialization lets the asset system load the table by its type, through the generic data
// asset loader.
template <>
std::shared_ptr<LocalizableTextObject> LoadAsset<LocalizableTextObject>(std::string_view path, std::string& error)
{
    return LoadDataAsset<LocalizableTextObject>(path, error);
}
} // namespace engine
