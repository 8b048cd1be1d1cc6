#pragma once

// Marks an enumeration field as a set of flags for the authoring tools, which offer it as a bit mask; the
// running application reads such a field like any other enumeration (a number is taken as the combined bits).
struct EnumMask
{
};
