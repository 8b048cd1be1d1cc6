#pragma once

#include <string>

// The review prompt's bookkeeping, stored inside the settings record. Dates are OLE automation dates of local
// midnights.
struct ReviewInfo
{
    std::string version;
    double firstUseDate = 0;
    int useCount = 0;
    bool ratedCurrentVersion = false;
    bool declinedCurrentVersion = false;
    double reminderStartDate = 0; // 0: not set

    bool operator==(const ReviewInfo&) const = default;

    // The first counted use of a version: today, once, with no answer yet.
    static ReviewInfo CreateFromVersion(std::string version);
};
