#pragma once

#include "engine/net/AnalyticsEvent.h"

#include <string>
#include <variant>

// "name(key=value,...)" with strings quoted and doubles marked, so a test reads what went out, types and order
// included.
inline std::string AnalyticsText(const engine::AnalyticsEvent& event)
{
    std::string out = event.name + "(";
    for (std::size_t i = 0; i < event.parameters.size(); ++i)
    {
        const auto& p = event.parameters[i];
        out += (i ? "," : "") + p.name + "=";
        if (const auto* n = std::get_if<std::int64_t>(&p.value))
            out += std::to_string(*n);
        else if (const auto* d = std::get_if<double>(&p.value))
            out += "d" + std::to_string(*d);
        else
            out += "'" + std::get<std::string>(p.value) + "'";
    }
    return out + ")";
}
