#pragma once

#include <string>
#include <string_view>

namespace engine
{

// SHA-256 digests as 64 lower-case hex digits, for checking that a file is the one a trusted list names.
class Sha256
{
public:
    static std::string HexOf(std::string_view bytes);
    // Reads the file in pieces, so a large file needs no buffer of its size. False, with `error` naming the file,
    // when it cannot be read.
    static bool HexOfFile(const std::string& path, std::string& hex, std::string& error);
    // Compares two digests written in hex, ignoring case; a text that is not 64 hex digits matches nothing.
    static bool SameDigest(std::string_view a, std::string_view b);
};

} // namespace engine
