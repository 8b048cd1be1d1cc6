#pragma once

#include "engine/assets/AssetFiles.h"
#include "engine/object/FieldCodec.h"
#include "engine/object/TypeFwd.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine
{

namespace data_asset_detail
{
// A data asset names nothing else in a scene: a reference in one is an error.
class NoReferences : public FieldContext
{
public:
    explicit NoReferences(std::string file) : _file(std::move(file)) {}
    std::string_view File() const override { return _file; }
    GameObject* ResolveObject(std::string_view, std::string& error) override
    {
        error = "a data asset cannot refer to scene objects";
        return nullptr;
    }
    Component* ResolveComponent(std::string_view, const TypeInfo&, std::string& error) override
    {
        error = "a data asset cannot refer to scene objects";
        return nullptr;
    }

private:
    std::string _file;
};
} // namespace data_asset_detail

// Reads a record described with DescribeRecord from a JSON file of the assets ("Data/Catalogue" or
// "Data/Catalogue.json"). Unknown fields and wrong types are errors naming the file and the field.
template <DescribedRecord T>
std::shared_ptr<T> LoadDataAsset(std::string_view path, std::string& error)
{
    std::string file(path);
    if (!AssetFiles::Exists(file) && AssetFiles::Exists(file + ".json"))
        file += ".json";
    std::string bytes;
    if (!AssetFiles::Read(file, bytes, error))
        return nullptr;
    const nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_discarded())
    {
        error = file + ": not valid JSON";
        return nullptr;
    }
    auto asset = std::make_shared<T>();
    data_asset_detail::NoReferences context(file);
    if (!FieldCodec<T>::Read(j, *asset, context, error))
    {
        error = file + ": " + error;
        return nullptr;
    }
    return asset;
}

} // namespace engine
