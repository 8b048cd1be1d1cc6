#pragma once

#include "engine/object/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine
{

// For asset definitions read with the field codecs: they name no objects, so any reference is an error.
class PlainFieldContext : public FieldContext
{
public:
    explicit PlainFieldContext(std::string_view file) : _file(file) {}
    std::string_view File() const override { return _file; }
    GameObject* ResolveObject(std::string_view, std::string& error) override
    {
        return error = "an asset definition holds no references", nullptr;
    }
    Component* ResolveComponent(std::string_view, const TypeInfo&, std::string& error) override
    {
        return error = "an asset definition holds no references", nullptr;
    }

    // Reads member `name` of `j` into `out` when present.
    template <typename T>
    bool Member(const nlohmann::json& j, const char* name, T& out, std::string& error)
    {
        const auto it = j.find(name);
        if (it == j.end())
            return true;
        if (FieldCodec<T>::Read(*it, out, *this, error))
            return true;
        error.insert(0, std::string(name) + ": ");
        return false;
    }

private:
    std::string _file;
};

} // namespace engine
