/*
 * Compares dotted versions part by part as text, without converting to numbers, so "1.02" and
 * "1.2" differ at the second part.
 */
#include "core/base/VersionStringComparer.h"

#include <string>
#include <vector>

namespace
{

// The views point into the caller's characters, which must outlive them. Empty parts are kept:
// "1..2" gives "1", "" and "2".
std::vector<std::string_view> Split(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

} // namespace

bool VersionStringComparer::Equals(std::string_view versionA, std::string_view versionB, Level level)
{
    // Split turns empty text into one empty part, so without this test two empty versions would
    // match at Major.
    if (versionA.empty() || versionB.empty())
        return false;
    const auto a = Split(versionA);
    const auto b = Split(versionB);
    const auto last = static_cast<std::size_t>(level);
    // The level is the last index compared, so Minor needs at least two parts: "1" against "1" is
    // false there.
    if (last >= a.size() || last >= b.size())
        return false;
    for (std::size_t i = 0; i <= last; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
